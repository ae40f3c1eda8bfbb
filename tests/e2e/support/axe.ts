import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import type { Page } from "@playwright/test";

const SOURCE_AXE = readFileSync(createRequire(__filename).resolve("axe-core/axe.min.js"), "utf8");

interface Violation {
  id: string;
  impact: string | null;
  nodes: { target: unknown[] }[];
}

// The serious and critical findings of axe-core on the page as drawn now, one line per element:
// "<rule> : <selector>". The engine is evaluated through the test tool's own channel, which the
// page's content policy does not apply to.
export async function violationsGraves(page: Page): Promise<string[]> {
  if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(SOURCE_AXE);
  const violations = await page.evaluate(() =>
    (window as unknown as { axe: { run: (c: Node, o: object) => Promise<{ violations: Violation[] }> } }).axe
      .run(document, { resultTypes: ["violations"] })
      .then((r) => r.violations),
  );
  return violations
    .filter((v) => v.impact === "serious" || v.impact === "critical")
    .flatMap((v) => v.nodes.map((n) => `${v.id} : ${n.target.join(" ")}`));
}
