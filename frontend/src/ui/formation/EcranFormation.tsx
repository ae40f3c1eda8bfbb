import { useEffect, useState } from "preact/hooks";
import type { DonneesTitre, EtatFormation, ResultatFormation } from "../../donnees/formation";
import { MODULES, PRODUIT, type ModuleDefinition } from "../../catalogue/catalogue";
import type { ContexteEcran } from "../cadre/contexte-ecran";
import { MessageEcran } from "../cadre/MessageEcran";
import { DialogueTitre } from "./DialogueTitre";
import { Evaluation } from "./Evaluation";
import { badgeModule, dateDuJour, ligneCarte, ligneProgression, referenceDiplome, SEUIL_REUSSITE } from "./quiz";
import "./formation.css";

type Props = Pick<ContexteEcran, "port" | "changerFormation">;

function titreCertificat(apprenant: string, module: ModuleDefinition, r: ResultatFormation): DonneesTitre {
  const aujourdhui = dateDuJour(new Date());
  return {
    genre: "certificat",
    apprenant,
    module: module.nom,
    note: r.note,
    date_reussite: r.date_reussite ?? aujourdhui,
    date_delivrance: r.date_delivrance ?? aujourdhui,
    reference: r.reference || `CERT-${PRODUIT.codeProduit}-${module.id.toUpperCase()}`,
  };
}

function titreDiplome(apprenant: string): DonneesTitre {
  const aujourdhui = dateDuJour(new Date());
  return {
    genre: "diplome",
    apprenant,
    date_reussite: aujourdhui,
    date_delivrance: aujourdhui,
    reference: referenceDiplome(PRODUIT.codeProduit, Date.now()),
  };
}

// Where the course is followed elsewhere, the practice it leads to still works here.
function EntrainementSeul({ changerFormation }: Pick<Props, "changerFormation">) {
  return (
    <section class="ecran formation" data-testid="ecran-formation">
      <div>
        <h1 class="titre-ecran">Formation officielle — {PRODUIT.nom}</h1>
        <p class="texte-discret">
          Les évaluations notées et les certificats se passent sur l'appareil maître ; ici, entraînez-vous sur chaque
          module en mode formation.
        </p>
      </div>
      <div class="formation-cartes">
        {MODULES.map((m) => (
          <div class="carte formation-carte" key={m.id} data-testid={`carte-${m.id}`}>
            <h2 class="titre-carte">{m.nom}</h2>
            <div class="actions">
              <button type="button" class="bouton" onClick={() => changerFormation(true, m.id)}>
                S'entraîner en mode formation
              </button>
            </div>
          </div>
        ))}
      </div>
    </section>
  );
}

export function EcranFormation({ port, changerFormation }: Props) {
  const cours = port.formation.cours;
  const [etat, setEtat] = useState<EtatFormation | null>(null);
  const [message, setMessage] = useState("");
  const [evalue, setEvalue] = useState<ModuleDefinition | null>(null);
  const [titre, setTitre] = useState<DonneesTitre | null>(null);

  useEffect(() => {
    cours
      ?.lireFormation()
      .then(setEtat)
      .catch((e: Error) => setMessage(e.message));
  }, [cours]);

  if (!cours) return <EntrainementSeul changerFormation={changerFormation} />;

  const resultat = (id: string) => etat?.resultats.find((r) => r.module_id === id);
  const reussis = MODULES.filter((m) => (resultat(m.id)?.note ?? 0) >= SEUIL_REUSSITE).length;
  const apprenant = etat?.apprenant ?? "";

  const noter = (r: ResultatFormation) =>
    setEtat((e) => e && { ...e, resultats: [...e.resultats.filter((x) => x.module_id !== r.module_id), r] });

  return (
    <section class="ecran formation" data-testid="ecran-formation">
      <div>
        <h1 class="titre-ecran">Formation officielle — {PRODUIT.nom}</h1>
        {etat && <p class="texte-discret">{ligneProgression(apprenant, reussis, MODULES.length)}</p>}
      </div>
      <MessageEcran message={message} fermer={() => setMessage("")} testId="message-formation" />
      {evalue && (
        <Evaluation
          key={evalue.id}
          module={evalue}
          cours={cours}
          signaler={setMessage}
          notee={noter}
          fermer={() => setEvalue(null)}
        />
      )}
      {etat && MODULES.length > 0 && reussis === MODULES.length && (
        <div class="carte formation-diplome">
          <h2 class="titre-carte">Diplôme officiel TAVRIX de fin de formation acquis</h2>
          <p>Tous les 5 modules ont atteint le seuil de 14/20.</p>
          <button type="button" class="bouton primaire" onClick={() => setTitre(titreDiplome(apprenant))}>
            Ouvrir le diplôme officiel TAVRIX
          </button>
        </div>
      )}
      <div class="formation-cartes">
        {MODULES.map((m) => {
          const r = resultat(m.id);
          const badge = badgeModule(r?.note);
          return (
            <div class="carte formation-carte" key={m.id} data-testid={`carte-${m.id}`}>
              <div class="formation-carte-tete">
                <h2 class="titre-carte">{m.nom}</h2>
                <span class={`mod-badge ${badge.classe}`}>{badge.libelle}</span>
              </div>
              <p class="texte-discret">{ligneCarte(m, etat?.fiches_entrainement[m.id] ?? 0, r?.note)}</p>
              <div class="actions">
                <button type="button" class="bouton" onClick={() => changerFormation(true, m.id)}>
                  S'entraîner en mode formation
                </button>
                <button
                  type="button"
                  class="bouton primaire"
                  data-testid={`evaluer-${m.id}`}
                  onClick={() => {
                    setMessage("");
                    setEvalue(m);
                  }}
                >
                  Passer l'évaluation (/20)
                </button>
                {r && r.note >= SEUIL_REUSSITE && (
                  <button
                    type="button"
                    class="bouton"
                    data-testid={`certificat-${m.id}`}
                    onClick={() => setTitre(titreCertificat(apprenant, m, r))}
                  >
                    Certificat officiel
                  </button>
                )}
              </div>
            </div>
          );
        })}
      </div>
      {titre && <DialogueTitre titre={titre} cours={cours} signaler={setMessage} fermer={() => setTitre(null)} />}
    </section>
  );
}
