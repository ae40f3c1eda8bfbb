// A backup file as the export writes it (two-space layout, one byte per line), of `parModule`
// records per module made from the catalogue's examples, written piece by piece so that a file
// of hundreds of megabytes is never held whole. Shared by the end-to-end test of large restores
// and the benchmark of their memory; each gives the catalogue it read (`catalogue/catalogue.json`),
// since the test runner loads this file without `import.meta`.
import { createCipheriv, pbkdf2Sync, randomBytes, randomUUID } from "node:crypto";
import { closeSync, openSync, writeSync } from "node:fs";

// A record as the store writes it: compact, keys in order.
const trie = (fiche) => Object.fromEntries(Object.entries(fiche).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));

export function ecrireSauvegarde(chemin, parModule, phrase, catalogue) {
  const contenu = {
    application: "com.tavrix.velorin",
    exporte_le: new Date().toISOString(),
    structure: { nomOrganisme: "Grande Électricité" },
  };
  for (const module of catalogue.modules) {
    contenu[module.table] = Array.from({ length: parModule }, (_, i) =>
      trie({ ...module.exemples[i % module.exemples.length], id: randomUUID(), est_exemple: false }),
    );
  }
  const sel = randomBytes(16);
  const iv = randomBytes(12);
  const cle = pbkdf2Sync(phrase, sel, 600_000, 32, "sha256");
  const chiffre = createCipheriv("aes-256-gcm", cle, iv);
  const donnees = Buffer.concat([
    chiffre.update(JSON.stringify(contenu), "utf8"),
    chiffre.final(),
    chiffre.getAuthTag(),
  ]);
  const liste = (octets) => `[\n    ${Array.from(octets).join(",\n    ")}\n  ]`;
  const fichier = openSync(chemin, "w");
  writeSync(
    fichier,
    `{\n  "version": 1,\n  "algorithme": "AES-256-GCM",\n  "kdf": "PBKDF2-SHA-256",\n  "iterations": 600000,\n` +
      `  "sel": ${liste(sel)},\n  "iv": ${liste(iv)},\n  "donnees": [\n    `,
  );
  for (let debut = 0; debut < donnees.length; debut += 1 << 16) {
    const fin = Math.min(donnees.length, debut + (1 << 16));
    writeSync(
      fichier,
      Array.from(donnees.subarray(debut, fin)).join(",\n    ") + (fin < donnees.length ? ",\n    " : ""),
    );
  }
  writeSync(fichier, "\n  ]\n}");
  closeSync(fichier);
}
