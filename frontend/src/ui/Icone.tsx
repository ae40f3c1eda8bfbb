// Icons are our SVG files drawn as a mask, so they take the text colour of either theme. The
// address is made absolute here: inside a style sheet it would resolve against the sheet's folder.
export function Icone({ nom, taille = 18 }: { nom: string; taille?: number }) {
  const adresse = new URL(`icones/${nom}.svg`, document.baseURI).href;
  return (
    <span
      class="icone"
      aria-hidden="true"
      style={{ width: `${taille}px`, height: `${taille}px`, "--icone": `url("${adresse}")` }}
    />
  );
}
