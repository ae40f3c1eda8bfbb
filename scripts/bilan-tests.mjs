// Sums the JUnit reports of every suite into the one closing line "N passed, N failed".
// A suite that crashed before writing its report, or wrote one with no test in it, counts as one
// failure, never as silence.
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
  const cas = [...xml.matchAll(/<testcase\b([^>]*?)(?:\/>|>([\s\S]*?)<\/testcase>)/g)];
  // A runner that could not load its tests writes a report of none: that is a failure too.
  if (cas.length === 0) {
    console.log(`${nom} : aucun cas de test dans le rapport, suite comptée en échec`);
    echoues += 1;
    continue;
  }
  for (const [, ouverture, contenu = ""] of cas) {
    if (/<skipped\b/.test(contenu) || /status="(?:notrun|disabled)"/.test(ouverture)) continue;
    if (/<(?:failure|error)\b/.test(contenu)) echoues += 1;
    else reussis += 1;
  }
}
console.log(`${reussis} passed, ${echoues} failed`);
process.exit(echoues === 0 ? 0 : 1);
