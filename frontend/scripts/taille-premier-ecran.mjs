// Weighs what a phone downloads before its first screen: the page, the script and style it
// names, and every icon and logo (counted whole, so the figure never understates).
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";

const LIMITE = 250 * 1024;
const dist = new URL("../dist/", import.meta.url).pathname;

const page = readFileSync(join(dist, "index.html"), "utf8");
const fichiers = new Set(["index.html"]);
for (const [, chemin] of page.matchAll(/(?:src|href)="\.?\/?([^"?#]+\.(?:js|css|svg))"/g)) fichiers.add(chemin);
for (const dossier of ["icones", "medias/logos"]) {
  for (const nom of readdirSync(join(dist, dossier))) fichiers.add(`${dossier}/${nom}`);
}

const total = [...fichiers].reduce((somme, f) => somme + statSync(join(dist, f)).size, 0);
const ko = (total / 1024).toFixed(1);
console.log(`Premier écran d'un téléphone : ${total} octets (${ko} Ko, ${fichiers.size} fichiers) — limite 250 Ko.`);
if (total >= LIMITE) {
  console.error("Le premier écran dépasse 250 Ko : allégez le paquet avant de livrer.");
  process.exit(1);
}
