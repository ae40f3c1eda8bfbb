// How every test and benchmark starts Debian's Chromium: the test tool never downloads a browser
// of its own, and nothing in the browser reaches out to the network while it is measured.
export const LANCEMENT_CHROMIUM = {
  executablePath: "/usr/bin/chromium",
  args: [
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
  ],
};
