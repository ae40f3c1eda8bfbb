// A long piece of work the person waits for without touching anything (a CSV import). While one
// runs the page does not lock itself for inactivity, and the screens leave their live refresh
// to its end: its own changes would otherwise reload a growing list every two seconds, taking
// the machine from the work itself. The work's end reloads them once.
let enCours = 0;

export const travailLongEnCours = () => enCours > 0;

export async function pendantTravailLong<T>(travail: () => Promise<T>): Promise<T> {
  enCours++;
  try {
    return await travail();
  } finally {
    enCours--;
  }
}
