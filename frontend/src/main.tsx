import { render } from "preact";
import { choisirPort } from "./donnees/choix-port";
import { App } from "./ui/App";
import { copierStockageSurHote } from "./ui/preferences/copie-hote";
import { stockageLocal } from "./ui/preferences/stockage";
import { lireTheme } from "./ui/preferences/theme";
import "./ui/styles.css";

async function demarrer() {
  // Waits on the host only when the storage holds none of the page's keys.
  await copierStockageSurHote();
  // The theme is set before the first paint of the page, so it never flashes the other colours.
  document.documentElement.setAttribute("data-theme", lireTheme(stockageLocal()));
  const port = await choisirPort();
  render(<App port={port} />, document.getElementById("app")!);
}

void demarrer();
