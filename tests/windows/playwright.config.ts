import { defineConfig } from "@playwright/test";

// velorin.exe under wine, driven over its host bridge: no browser here, the Windows window is
// Edge, which wine does not have.
export default defineConfig({
  testDir: ".",
  testMatch: "**/*.e2e.ts",
  timeout: 180_000,
  workers: 1,
  outputDir: "../../build-windows/playwright",
  reporter: [["list"], ["junit", { outputFile: process.env.VELORIN_JUNIT ?? "../../build-windows/velorin-exe.xml" }]],
});
