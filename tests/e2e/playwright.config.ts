import { defineConfig } from "@playwright/test";
import { LANCEMENT_CHROMIUM } from "../../scripts/chromium.mjs";

// Debian's Chromium only: the test tool never downloads a browser of its own.
export default defineConfig({
  testDir: ".",
  testMatch: "**/*.e2e.ts",
  timeout: 60_000,
  // The binary hashes PINs and the machine may be busy: give assertions room before failing.
  expect: { timeout: 10_000 },
  workers: 1,
  outputDir: "../../build/playwright", // traces and failure pages stay out of the source tree
  reporter: [["list"], ["junit", { outputFile: process.env.VELORIN_JUNIT ?? "../../build/resultats/e2e.xml" }]],
  use: {
    locale: "fr-FR",
    launchOptions: LANCEMENT_CHROMIUM,
  },
});
