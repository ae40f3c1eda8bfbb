import { invoke } from "../pont/invoke";
import type { BilanImport, EtatServeurWifi, Invitation, PaquetExporte, PortEquipe } from "./equipe";
import { ETAT_WIFI_DEFAUT } from "./equipe";

// The application folder of saved files: the product's name without accents or punctuation.
const DOSSIER_APP = "TAVRIX Velorin Pro";

// The sharing's status as the core reports it, over the defaults for what it leaves out.
const etatComplet = (etat: Partial<EtatServeurWifi> | null): EtatServeurWifi => ({
  ...ETAT_WIFI_DEFAUT,
  ...(etat ?? {}),
});

export class EquipeHote implements PortEquipe {
  async demarrerServeurWifi(port: number) {
    return etatComplet(await invoke<Partial<EtatServeurWifi>>("demarrer_serveur_wifi", { port }));
  }
  async arreterServeurWifi() {
    await invoke<unknown>("arreter_serveur_wifi");
  }
  async etatServeurWifi() {
    return etatComplet(await invoke<Partial<EtatServeurWifi>>("etat_serveur_wifi"));
  }
  async revoquerSessionWifi(token: string) {
    await invoke<unknown>("revoquer_session_wifi", { token });
  }
  async revisionDonnees() {
    const r = await invoke<number | { revision: number }>("revision_donnees");
    return typeof r === "number" ? r : r.revision;
  }

  creerInvitation(compteId: string, adresseBase: string) {
    return invoke<Invitation>("creer_invitation", { compte_id: compteId, adresse_base: adresseBase });
  }
  lireInvitations() {
    return invoke<Invitation[]>("lire_invitations");
  }
  validerInvitation(code: string) {
    return invoke<string>("valider_invitation", { code });
  }
  codeQr(texte: string, taille: number) {
    return invoke<string>("code_qr", { texte, taille });
  }

  exporterPaquetSync() {
    return invoke<PaquetExporte>("exporter_paquet_sync");
  }
  importerPaquetSync(contenu: string) {
    return invoke<BilanImport>("importer_paquet_sync", { contenu });
  }
  enregistrerFichierLocal(nomFichier: string, contenuBase64: string) {
    return invoke<string>("enregistrer_fichier_local", {
      dossierApp: DOSSIER_APP,
      nomFichier,
      contenuBase64,
      ouvrirApres: false,
    });
  }
  async ouvrirUrlExterne(url: string) {
    await invoke<unknown>("ouvrir_url_externe", { url });
  }
}
