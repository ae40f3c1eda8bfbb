import { useState } from "preact/hooks";
import { MODULES, PRODUIT, type ModuleDefinition } from "../../catalogue/catalogue";
import type { ContexteEcran } from "../cadre/contexte-ecran";
import { Icone } from "../Icone";

type Props = Pick<ContexteEcran, "allerModule" | "allerEcran">;

export function champsAides(module: ModuleDefinition): string {
  const obligatoires = module.champs.filter((c) => c.obligatoire);
  return (obligatoires.length > 0 ? obligatoires : module.champs.slice(0, 4)).map((c) => c.libelle).join(", ");
}

function PriseEnMain() {
  return (
    <ol class="cartes-numerotees">
      <li class="carte">
        <h3>Travail 100 % hors ligne et données locales</h3>
        <p>
          Toutes vos données sont enregistrées directement sur votre appareil. Aucune connexion Internet n'est requise
          pour saisir, rechercher, filtrer, imprimer ou exporter vos documents PDF et CSV.
        </p>
      </li>
      <li class="carte">
        <h3>Sauvegardes chiffrées et sécurité</h3>
        <p>
          Dans <strong>Paramètres</strong>, exportez régulièrement une sauvegarde chiffrée AES-256-GCM protégée par
          votre phrase secrète. Verrouillez votre session en un clic avec le bouton cadenas dans la barre supérieure.
        </p>
      </li>
    </ol>
  );
}

function AideModule({ module, ouvrir }: { module: ModuleDefinition; ouvrir: () => void }) {
  const document = module.documents[0]?.nom ?? "Document A4";
  return (
    <div class="carte">
      <h3>Module : {module.nom}</h3>
      <p class="texte-discret">
        Objet géré : {module.objetCentral} · Document associé : {document}.
      </p>
      <ol class="etapes-aide">
        <li>
          Touchez le bouton carré <strong>« + »</strong> en haut à droite de la liste pour ouvrir le formulaire de
          création.
        </li>
        <li>Renseignez les champs obligatoires : {champsAides(module)}.</li>
        <li>
          Cliquez sur <strong>Ouvrir</strong> sur n'importe quelle ligne pour consulter la fiche complète, modifier,
          partager sur WhatsApp, afficher l'<strong>Aperçu A4</strong>, <strong>Imprimer</strong> ou{" "}
          <strong>Exporter en PDF</strong>.
        </li>
        <li>
          Utilisez <strong>Fiche vierge</strong> pour imprimer un relevé papier à remplir sur le terrain puis reporter
          sans doublon, ou <strong>CSV</strong> pour exporter / importer vos tableaux.
        </li>
      </ol>
      <button type="button" class="bouton primaire" onClick={ouvrir}>
        <Icone nom={module.icone} />
        Ouvrir {module.nom}
      </button>
    </div>
  );
}

export function Aide({ allerModule, allerEcran }: Props) {
  const [onglet, setOnglet] = useState<string | null>(null);
  const module = MODULES.find((m) => m.id === onglet);
  return (
    <section class="ecran">
      <div class="entete-ecran">
        <div>
          <h1 class="titre-ecran">Aide interactive hors ligne — {PRODUIT.nom}</h1>
          <p class="texte-discret">Guide pas-à-pas disponible sans Internet</p>
        </div>
        <button type="button" class="bouton" onClick={() => allerEcran("formation")}>
          <Icone nom="formation" />
          Ouvrir la Formation
        </button>
      </div>
      <div class="onglets" role="tablist">
        <button type="button" role="tab" aria-selected={!module} class="bouton" onClick={() => setOnglet(null)}>
          Prise en main
        </button>
        {MODULES.map((m) => (
          <button
            type="button"
            role="tab"
            key={m.id}
            aria-selected={m === module}
            class="bouton"
            onClick={() => setOnglet(m.id)}
          >
            <Icone nom={m.icone} taille={15} />
            {m.nomCourt}
          </button>
        ))}
      </div>
      {module ? <AideModule module={module} ouvrir={() => allerModule(module.id)} /> : <PriseEnMain />}
    </section>
  );
}
