// Sums the JUnit reports of every suite into the one closing line "N passed, N failed".
// A suite that crashed before writing its report counts as one failure, never as silence.
import { readFileSync } from "node:fs";
import { join } from "node:path";

const dossier = process.argv[2];
const attendus = ["format.xml", "ctest.xml", "ctest-asan.xml", "windows.xml", "vitest.xml", "e2e.xml", "fuzz.xml"];
let reussis = 0;
let echoues = 0;
for (const nom of attendus) {
  let xml;
  try {
    xml = readFileSync(join(dossier, nom), "utf8");
  } catch {
    console.log(`${nom} : rapport absent, suite comptée en échec`);
    echoues += 1;
    continue;
  }
  for (const [, ouverture, contenu = ""] of xml.matchAll(/<testcase\b([^>]*?)(?:\/>|>([\s\S]*?)<\/testcase>)/g)) {
    if (/<skipped\b/.test(contenu) || /status="(?:notrun|disabled)"/.test(ouverture)) continue;
    if (/<(?:failure|error)\b/.test(contenu)) echoues += 1;
    else reussis += 1;
  }
}
console.log(`${reussis} passed, ${echoues} failed`);
process.exit(echoues === 0 ? 0 : 1);
