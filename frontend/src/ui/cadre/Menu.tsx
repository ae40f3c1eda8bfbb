import { BoutonEntree } from "./BoutonEntree";
import { useFermetureSurRetour } from "./fermetures";
import type { Entree, Section } from "./entrees";
import type { CleEcran } from "./registre";

interface Props {
  libelle: string;
  classe: string;
  sections: Section[];
  ecran: CleEcran;
  moduleId: string;
  choisir: (entree: Entree) => void;
  fermer: () => void;
}

// One drawer for both menus: titled sections of entries, the current place highlighted.
export function Menu({ libelle, classe, sections, ecran, moduleId, choisir, fermer }: Props) {
  // Escape closes the drawer as it closes a dialog.
  useFermetureSurRetour(true, fermer, true);
  return (
    <>
      <div class="voile" onClick={fermer} />
      <nav class={`menu ${classe}`} aria-label={libelle}>
        {sections
          .filter((s) => s.entrees.length > 0)
          .map((s) => (
            <section key={s.titre}>
              <h2 class="menu-section">{s.titre}</h2>
              {s.entrees.map((e) => (
                <BoutonEntree key={e.libelle} entree={e} ecran={ecran} moduleId={moduleId} choisir={choisir} />
              ))}
            </section>
          ))}
      </nav>
    </>
  );
}
