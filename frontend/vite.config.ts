import { defineConfig } from "vitest/config";

// Relative asset paths: the same build is served from the window's custom scheme,
// the loopback host bridge and the Wi-Fi server.
export default defineConfig({
  base: "./",
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    reportCompressedSize: false,
    // pdf.js (about 500 KB, and its worker) loads only when the A4 viewer opens.
    chunkSizeWarningLimit: 600,
  },
  test: {
    include: ["src/**/*.test.ts", "src/**/*.test.tsx", "tests/unit/**/*.test.ts"],
    environment: "node",
  },
});
