import { connect } from "node:net";

export interface ReponseBrute {
  ligneStatut: string;
  statut: number;
  // In the order the server wrote them; fetch would hide that order.
  entetes: Array<[string, string]>;
  corps: Buffer;
}

// Writes the request bytes exactly as given (fetch would normalise "/x/../y") and reads the
// answer until the server closes the connection.
export function requeteBrute(base: string, octets: string): Promise<ReponseBrute> {
  const { hostname, port } = new URL(base);
  return new Promise((ok, echec) => {
    const morceaux: Buffer[] = [];
    const socket = connect(Number(port), hostname, () => socket.write(octets));
    socket.setTimeout(10_000, () => socket.destroy(new Error("pas de réponse complète en 10 s")));
    socket.on("data", (morceau: Buffer) => morceaux.push(morceau));
    socket.on("error", echec);
    socket.on("end", () => {
      const tout = Buffer.concat(morceaux);
      const fin = tout.indexOf("\r\n\r\n");
      if (fin < 0) return echec(new Error(`réponse sans fin d'en-tête : ${tout.toString("latin1")}`));
      const [ligneStatut, ...lignes] = tout.subarray(0, fin).toString("latin1").split("\r\n");
      ok({
        ligneStatut,
        statut: Number(ligneStatut.split(" ")[1]),
        entetes: lignes.map((ligne) => {
          const deuxPoints = ligne.indexOf(":");
          return [ligne.slice(0, deuxPoints), ligne.slice(deuxPoints + 1).trim()] as [string, string];
        }),
        corps: tout.subarray(fin + 4),
      });
    });
  });
}
