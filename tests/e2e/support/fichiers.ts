import { existsSync, readFileSync } from "node:fs";

// A file that a program the application started writes when it gets to it: empty until then,
// so that a poll waits for it rather than stopping on its absence.
export const texteSiPresent = (chemin: string) => (existsSync(chemin) ? readFileSync(chemin, "utf8") : "");
