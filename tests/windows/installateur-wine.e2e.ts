import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { expect, test } from "@playwright/test";
import { BUILD_WINDOWS, EXE, RACINE, REMPLACANT, VelorinWine, versUnix, versWindows, wine, WINE } from "./wine";

const { produit } = JSON.parse(readFileSync(join(RACINE, "catalogue/catalogue.json"), "utf8")) as {
  produit: { nom: string; version: string; identifiantPaquet: string };
};
const INSTALLATEUR = join(BUILD_WINDOWS, `TAVRIX-Velorin-Pro-${produit.version}-installation.exe`);
const DOSSIER_PROGRAMME = "C:\\Program Files\\TAVRIX\\TAVRIX Velorin Pro";
const CLE = `HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${produit.identifiantPaquet}`;
const REGLE = [
  "advfirewall firewall add rule",
  'name="TAVRIX Velorin Pro" dir=in action=allow',
  `program="${DOSSIER_PROGRAMME}\\velorin.exe" protocol=TCP profile=private enable=yes`,
].join(" ");
const RETRAIT = 'advfirewall firewall delete rule name="TAVRIX Velorin Pro"';

// A prefix of its own, made afresh: the installer meets a machine that never had the program.
const PREFIXE = join(BUILD_WINDOWS, "wine-installation");
const JOURNAL_NETSH = join(BUILD_WINDOWS, "netsh.journal");
const ENV = { WINEPREFIX: PREFIXE, VELORIN_REMPLACANT_JOURNAL: versWindows(JOURNAL_NETSH) };
const unix = (chemin: string) => versUnix(PREFIXE, chemin);

// Runs in the prefix and waits for every process it started: the uninstaller copies itself to
// the temporary folder and works from there after the first process has ended.
function executer(...commande: string[]) {
  execFileSync(WINE, commande, { env: { ...process.env, ...ENV }, stdio: "ignore" });
  execFileSync("wineserver", ["-w"], { env: { ...process.env, WINEPREFIX: PREFIXE } });
}

// What the installers asked of the firewall, in order, read from the stand-in netsh.
function reglesDemandees(): string[] {
  if (!existsSync(JOURNAL_NETSH)) return [];
  return readFileSync(JOURNAL_NETSH, "utf8")
    .split("\n")
    .filter(Boolean)
    .map((ligne) => ligne.replace(/^commande "?[^ ]*netsh\.exe"? /i, ""));
}

function cleDesinstallation(): Record<string, string> {
  let sortie = "";
  try {
    sortie = wine(PREFIXE, "reg", "query", CLE);
  } catch {
    return {};
  }
  return Object.fromEntries(
    [...sortie.matchAll(/^\s+(\w+)\s+REG_\w+\s+(.*)$/gm)].map(([, nom, valeur]) => [nom, valeur]),
  );
}

function dossierDonneesParDefaut(): string {
  const [utilisateur] = readdirSync(join(PREFIXE, "drive_c/users")).filter((nom) => nom !== "Public");
  return join(PREFIXE, "drive_c/users", utilisateur!, "AppData/Local/TAVRIX", produit.identifiantPaquet);
}

async function demarrerInstalle(): Promise<VelorinWine> {
  const velorin = new VelorinWine("", PREFIXE, ENV, unix(`${DOSSIER_PROGRAMME}\\velorin.exe`));
  await velorin.demarrer();
  return velorin;
}

test("installation silencieuse, mise à jour et désinstallation gardent les données de l'entreprise", async () => {
  test.setTimeout(600_000);
  rmSync(PREFIXE, { recursive: true, force: true });
  rmSync(JOURNAL_NETSH, { force: true });
  wine(PREFIXE, "reg", "add", "HKCU\\Software\\Wine\\DllOverrides", "/v", "netsh.exe", "/d", "native", "/f");
  copyFileSync(REMPLACANT, join(PREFIXE, "drive_c/windows/system32/netsh.exe"));

  executer(INSTALLATEUR, "/S");
  expect(readdirSync(unix(DOSSIER_PROGRAMME)).sort()).toEqual(["desinstaller.exe", "velorin.exe"]);
  expect(readFileSync(unix(`${DOSSIER_PROGRAMME}\\velorin.exe`)).equals(readFileSync(EXE))).toBe(true);
  const cible = Buffer.from(`${DOSSIER_PROGRAMME}\\velorin.exe`, "utf16le");
  for (const raccourci of [
    "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\TAVRIX Velorin Pro.lnk",
    "C:\\users\\Public\\Desktop\\TAVRIX Velorin Pro.lnk",
  ])
    expect(readFileSync(unix(raccourci)).includes(cible), raccourci).toBe(true);
  const cle = cleDesinstallation();
  expect(cle).toMatchObject({
    DisplayName: produit.nom,
    DisplayVersion: produit.version,
    Publisher: "TAVRIX",
    DisplayIcon: `${DOSSIER_PROGRAMME}\\velorin.exe,0`,
    UninstallString: `"${DOSSIER_PROGRAMME}\\desinstaller.exe"`,
  });
  expect(Number(cle.EstimatedSize)).toBeGreaterThan(1000);
  expect(reglesDemandees()).toEqual([RETRAIT, REGLE]);

  // The installed program, headless on the default data folder: a record saved.
  let velorin = await demarrerInstalle();
  try {
    await velorin.initialiser();
    expect(
      await velorin.commande("enregistrer_fiche", {
        table: "chantiers_devis",
        valeurs: { nom_client: "Mme Nkounkou" },
        formation: false,
      }),
    ).toMatchObject({ ok: true });
  } finally {
    expect(await velorin.arreter()).toBe(0);
  }
  const donnees = dossierDonneesParDefaut();
  expect(existsSync(join(donnees, "tavrix_com_tavrix_velorin"))).toBe(true);

  // The same installer again, as an update: the record is still there, one firewall rule.
  executer(INSTALLATEUR, "/S");
  expect(reglesDemandees()).toEqual([RETRAIT, REGLE, RETRAIT, REGLE]);
  velorin = await demarrerInstalle();
  try {
    expect(await velorin.commande("deverrouiller", { identifiant: "Patron", pin: "123456" })).toMatchObject({
      ok: true,
    });
    const table = await velorin.commande("lire_table", { table: "chantiers_devis" });
    expect(JSON.stringify(table.resultat)).toContain("Mme Nkounkou");
  } finally {
    expect(await velorin.arreter()).toBe(0);
  }

  // Silent uninstall: program, shortcuts, key and rule gone; the firm's data kept.
  executer(`${DOSSIER_PROGRAMME}\\desinstaller.exe`, "/S");
  expect(existsSync(unix(DOSSIER_PROGRAMME))).toBe(false);
  expect(existsSync(unix("C:\\users\\Public\\Desktop\\TAVRIX Velorin Pro.lnk"))).toBe(false);
  expect(existsSync(unix("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\TAVRIX Velorin Pro.lnk"))).toBe(
    false,
  );
  expect(cleDesinstallation()).toEqual({});
  expect(reglesDemandees()).toEqual([RETRAIT, REGLE, RETRAIT, REGLE, RETRAIT]);
  expect(readdirSync(donnees)).toContain("tavrix_com_tavrix_velorin");
});

// What wine cannot show (Explorer's property tabs, the firewall itself) is read back from the files.
test("velorin.exe porte son icône, sa version du catalogue et son manifeste ; c'est un programme du bureau", () => {
  const entetes = execFileSync("x86_64-w64-mingw32-objdump", ["-p", EXE], { encoding: "utf8", maxBuffer: 1 << 26 });
  expect(entetes).toMatch(/^Subsystem\s+00000002\s+\(Windows GUI\)$/m);

  // The icon group's directory: a count, then 14 bytes per image, width first (0 meaning 256).
  const groupe = execFileSync("wrestool", ["-x", "--raw", "--type=group_icon", EXE]);
  const tailles = Array.from({ length: groupe.readUInt16LE(4) }, (_, i) => groupe[6 + 14 * i] || 256);
  expect(tailles).toEqual(expect.arrayContaining([16, 24, 32, 48, 256]));

  const version = execFileSync("wrestool", ["-x", "--raw", "--type=version", EXE]).toString("utf16le");
  for (const [cle, valeur] of [
    ["ProductName", produit.nom],
    ["ProductVersion", produit.version],
    ["FileVersion", produit.version],
    ["CompanyName", "TAVRIX"],
    ["FileDescription", produit.nom],
    ["LegalCopyright", "© TAVRIX"],
  ])
    expect(version).toMatch(new RegExp(`${cle}\\0+${valeur}\\0`));
  const [majeur, mineur, correctif] = produit.version.split(".").map(Number);
  // VS_FIXEDFILEINFO: the version as numbers, after its signature 0xFEEF04BD.
  const octets = execFileSync("wrestool", ["-x", "--raw", "--type=version", EXE]);
  const fixe = octets.indexOf(Buffer.from([0xbd, 0x04, 0xef, 0xfe]));
  expect([octets.readUInt16LE(fixe + 10), octets.readUInt16LE(fixe + 8), octets.readUInt16LE(fixe + 14)]).toEqual([
    majeur,
    mineur,
    correctif,
  ]);

  const manifeste = execFileSync("wrestool", ["-x", "--raw", "--type=24", EXE], { encoding: "utf8" });
  expect(manifeste).toContain('<requestedExecutionLevel level="asInvoker" uiAccess="false"/>');
  expect(manifeste).toContain('<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>');
  expect(manifeste).toMatch(/<dpiAwareness [^>]*>PerMonitorV2, PerMonitor<\/dpiAwareness>/);
  expect(manifeste).toMatch(/<activeCodePage [^>]*>UTF-8<\/activeCodePage>/);
  expect(manifeste).toMatch(/name="Microsoft\.Windows\.Common-Controls" version="6\.0\.0\.0"/);
});
