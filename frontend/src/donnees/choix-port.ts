import { pontDisponible } from "../pont/invoke";
import { stockageLocal } from "../ui/preferences/stockage";
import type { PortDonnees } from "./port";
import { PortHote } from "./port-hote";
import { PortWifi } from "./port-wifi";
import { info } from "./wifi/client";
import { decisionApresInfo, fautDemanderInfo, indicesDe } from "./wifi/detection";

function stockageSession() {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

// The only place that knows where the page runs: the host's own window (or a browser on the
// host), or a collaborator's phone served by the host's Wi-Fi listener. Decided once; every
// screen receives the port and never asks.
export async function choisirPort(): Promise<PortDonnees> {
  const marqueur = document.querySelector('meta[name="tavrix-wifi-host"]') !== null;
  const indices = indicesDe(window.location.href, marqueur, pontDisponible());
  if (!fautDemanderInfo(indices)) return new PortHote();
  const { collaborateur, description } = decisionApresInfo(indices, await info());
  if (!collaborateur) return new PortHote();
  return new PortWifi(description, indices.invite, stockageLocal(), stockageSession());
}
