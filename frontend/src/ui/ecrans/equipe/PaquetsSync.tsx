import { useRef } from "preact/hooks";
import type { EntreeConflit } from "../../../collaboration/conflits";
import type { PortEquipe } from "../../../donnees/equipe";
import { messageErreur } from "../../../modules/messageErreur";
import { BoutonAction } from "../../cadre/BoutonAction";
import { base64Utf8, messageImport } from "./paquets";

interface Props {
  equipe: PortEquipe;
  signaler: (message: string) => void;
  importe: (conflits: EntreeConflit[]) => void;
}

// File-based exchange for a device that cannot use the Wi-Fi.
export function PaquetsSync({ equipe, signaler, importe }: Props) {
  const choixFichier = useRef<HTMLInputElement>(null);

  const exporter = async () => {
    let paquet;
    try {
      paquet = await equipe.exporterPaquetSync();
    } catch (e) {
      return signaler(messageErreur(e, "Export impossible."));
    }
    try {
      const chemin = await equipe.enregistrerFichierLocal(paquet.nom_fichier, base64Utf8(paquet.contenu));
      signaler(
        `Paquet de synchronisation exporté (incluant ${paquet.suppressions} suppression(s)). Fichier enregistré dans : ${chemin}`,
      );
    } catch (e) {
      signaler(`Échec d'enregistrement Windows : ${messageErreur(e, "erreur inconnue")}`);
    }
  };

  const importer = async (e: Event) => {
    const champ = e.currentTarget as HTMLInputElement;
    const fichier = champ.files?.[0];
    // Emptied so that choosing the same file again fires again.
    champ.value = "";
    if (!fichier) return;
    try {
      const bilan = await equipe.importerPaquetSync(await fichier.text());
      signaler(messageImport(bilan));
      importe(bilan.conflits);
    } catch (err) {
      signaler(messageErreur(err, "Fichier de synchronisation invalide."));
    }
  };

  return (
    <div class="actions paquets-sync">
      <BoutonAction class="bouton" action={exporter}>
        Exporter paquet sync (.json)
      </BoutonAction>
      <button type="button" class="bouton" onClick={() => choixFichier.current?.click()}>
        Importer paquet sync (.json)
      </button>
      <input
        ref={choixFichier}
        type="file"
        accept="application/json"
        hidden
        data-testid="import-paquet"
        onChange={(e) => void importer(e)}
      />
    </div>
  );
}
