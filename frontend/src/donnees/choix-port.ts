import type { PortDonnees } from "./port";
import { PortHote } from "./port-hote";

// The only place that knows where the page runs. A page served to a collaborator's phone will
// get the Wi-Fi implementation here; every screen receives the port and never asks.
export function choisirPort(): PortDonnees {
  return new PortHote();
}
