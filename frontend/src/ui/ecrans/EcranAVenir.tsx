// Screens whose content arrives with later versions keep their place in the navigation.
export function EcranAVenir({ titre }: { titre: string }) {
  return (
    <section class="ecran">
      <div class="carte">
        <h1 class="titre-ecran">{titre}</h1>
        <p class="texte-discret">Cet écran sera disponible dans une prochaine version.</p>
      </div>
    </section>
  );
}
