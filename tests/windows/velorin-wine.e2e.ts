import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { expect, test } from "@playwright/test";
import { EXE, PREFIXE, VelorinWine, versUnix as versUnixDansPrefixe } from "./wine";

// Folder names outside the ANSI code page: through a plain std::string they would become
// other folders ("HÃ©lÃ¨ne") or lose letters ("Œ", "Ω"). A file name from the page is cleaned
// to ASCII first (each other letter becomes "_"), so only the folders keep their accents.
const CAS = [
  { donnees: "C:\\données Hélène", document: "Facture été.pdf", nom: "Facture _t_.pdf" },
  { donnees: "C:\\Œuvre Ωmega", document: "Œuvre été.pdf", nom: "_uvre _t_.pdf" },
];

const DISQUE_C = join(PREFIXE, "drive_c");
const versUnix = (chemin: string) => versUnixDansPrefixe(PREFIXE, chemin);

// Copied alone onto a firm's PC, the program must start: no DLL of a library beside it.
const DLL_DU_SYSTEME = new Set([
  "advapi32.dll",
  "bcrypt.dll",
  "crypt32.dll",
  "kernel32.dll",
  "msvcrt.dll",
  "mswsock.dll",
  "ole32.dll",
  "rstrtmgr.dll",
  "shell32.dll",
  "user32.dll",
  "ws2_32.dll",
]);

test("velorin.exe n'importe que des DLL de Windows", () => {
  const entetes = execFileSync("x86_64-w64-mingw32-objdump", ["-p", EXE], { encoding: "utf8", maxBuffer: 1 << 26 });
  const importees = [...entetes.matchAll(/DLL Name: (\S+)/g)].map(([, nom]) => nom!.toLowerCase());
  expect(importees).toContain("kernel32.dll");
  expect(importees.filter((nom) => !DLL_DU_SYSTEME.has(nom))).toEqual([]);
});

for (const { donnees, document, nom } of CAS) {
  test(`velorin.exe sous wine tient ses données dans ${donnees}`, async () => {
    rmSync(versUnix(donnees), { recursive: true, force: true });
    const velorin = new VelorinWine(donnees);
    await velorin.demarrer();
    try {
      await velorin.initialiser();
      expect(await velorin.commande("generer_exemples")).toMatchObject({ ok: true });
      expect(await velorin.commande("verifier_journal")).toMatchObject({ ok: true, resultat: { intact: true } });

      const contenu = "%PDF-1.4 essai";
      const enregistre = await velorin.commande("enregistrer_fichier_local", {
        dossierApp: "TAVRIX Velorin Pro",
        nomFichier: document,
        contenuBase64: Buffer.from(contenu).toString("base64"),
      });
      // wine gives every program the prefix's own profile folder, whatever the caller's USERPROFILE.
      expect(enregistre).toMatchObject({ ok: true });
      const chemin = String(enregistre.resultat);
      expect(chemin).toMatch(/^C:\\users\\[^\\]+\\Documents\\TAVRIX Velorin Pro\\/);
      expect(chemin.endsWith(`\\${nom}`)).toBe(true);
      expect(readFileSync(versUnix(chemin), "utf8")).toBe(contenu);

      expect(readdirSync(versUnix(donnees))).toEqual(
        expect.arrayContaining(["tavrix_com_tavrix_velorin", "velorin.verrou"]),
      );
      expect(readdirSync(DISQUE_C).filter((nom) => nom.includes("Ã"))).toEqual([]);
    } finally {
      // A stop request must end the program cleanly, store closed.
      expect(await velorin.arreter()).toBe(0);
    }
    expect(existsSync(join(versUnix(donnees), "tavrix_com_tavrix_velorin-wal"))).toBe(false);
  });
}
