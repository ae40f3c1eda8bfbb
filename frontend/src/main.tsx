import { render } from "preact";
import { choisirPort } from "./donnees/choix-port";
import { App } from "./ui/App";
import { stockageLocal } from "./ui/preferences/stockage";
import { lireTheme } from "./ui/preferences/theme";
import "./ui/styles.css";

// The theme is set before the first paint so the page never flashes the other colours.
document.documentElement.setAttribute("data-theme", lireTheme(stockageLocal()));
void choisirPort().then((port) => render(<App port={port} />, document.getElementById("app")!));
