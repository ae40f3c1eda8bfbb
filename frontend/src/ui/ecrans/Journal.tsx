import { useEffect, useState } from "preact/hooks";
import type { EntreeJournal, PortDonnees } from "../../donnees/port";
import { BoutonAction } from "../cadre/BoutonAction";
import { Icone } from "../Icone";

export const horodatageAffiche = (iso: string) => iso.replace("T", " ").slice(0, 19);

export function Journal({ port }: { port: PortDonnees }) {
  const [entrees, setEntrees] = useState<EntreeJournal[]>([]);
  const [message, setMessage] = useState("");

  useEffect(() => {
    port
      .lireJournal()
      .then(setEntrees)
      .catch((e: Error) => setMessage(e.message));
  }, [port]);

  async function verifier() {
    try {
      const r = await port.verifierJournal();
      setMessage(
        r.intact ? `Chaîne SHA-256 intacte (${r.total} entrées).` : `Anomalie détectée à l'index ${r.anomalieIndex}.`,
      );
    } catch (e) {
      setMessage((e as Error).message);
    }
  }

  return (
    <section class="ecran">
      <div class="entete-ecran">
        <h1 class="titre-ecran">Journal d'audit chaîné (SHA-256)</h1>
        <BoutonAction class="bouton primaire" action={verifier}>
          <Icone nom="verifier" />
          Vérifier l'intégrité SHA-256
        </BoutonAction>
      </div>
      {message && (
        <p class="boite-info" role="status">
          {message}
        </p>
      )}
      {/* Wider than a phone: a region the keyboard can focus and scroll. */}
      <div class="carte tableau-defilant" tabIndex={0} role="region" aria-label="Entrées du journal">
        <table class="tableau">
          <thead>
            <tr>
              <th>Horodatage UTC</th>
              <th>Utilisateur</th>
              <th>Action</th>
              <th>Cible</th>
              <th>Empreinte</th>
            </tr>
          </thead>
          <tbody>
            {entrees.map((e) => (
              <tr key={e.id}>
                <td>{horodatageAffiche(e.horodatage)}</td>
                <td>{e.utilisateur}</td>
                <td>{e.action}</td>
                <td>{e.cible}</td>
                <td class="empreinte">{e.hash_courant.slice(0, 12)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}
