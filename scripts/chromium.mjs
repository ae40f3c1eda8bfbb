import { hostname } from "node:os";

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

// The name a test phone reaches the host by: this machine's own, which the Wi-Fi listener admits
// (another site's name is refused, as a page rebound to this address would be). Never
// "localhost", so the page is not a secure context, as on a real phone.
export const NOM_POSTE = `${hostname().toLowerCase()}.local`;
