import type { ComponentChildren } from "preact";

export interface BoutonDialogue {
  libelle: string;
  action: () => void;
  principal?: boolean;
  danger?: boolean;
}

// A modal question with its buttons; nothing behind it reacts until it closes.
export function Dialogue(props: { titre: string; children: ComponentChildren; boutons: BoutonDialogue[] }) {
  return (
    <div class="mod-voile" role="presentation">
      <div class="mod-dialogue" role="dialog" aria-modal="true" aria-label={props.titre}>
        <h2>{props.titre}</h2>
        <div class="mod-dialogue-texte">{props.children}</div>
        <div class="mod-dialogue-boutons">
          {props.boutons.map((b) => (
            <button
              type="button"
              key={b.libelle}
              class={b.danger ? "mod-bouton danger" : b.principal ? "mod-bouton principal" : "mod-bouton"}
              onClick={b.action}
            >
              {b.libelle}
            </button>
          ))}
        </div>
      </div>
    </div>
  );
}
