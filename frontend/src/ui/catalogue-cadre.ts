// What the frame reads of the catalogue: names, icons, tables and what the help screen lists.

export interface ModuleCadre {
  id: string;
  nom: string;
  nomCourt: string;
  icone: string;
  table: string;
  objetCentral: string;
  champs: { cle: string; libelle: string; obligatoire?: boolean }[];
  documents: { nom: string }[];
}

export interface ProduitCadre {
  nom: string;
  finalite: string;
  version: string;
}

const c = (cle: string, libelle: string, obligatoire = true) => ({ cle, libelle, obligatoire });

export const PRODUIT: ProduitCadre = {
  nom: "TAVRIX Velorin Pro",
  finalite:
    "Pilotez hors ligne vos chantiers d'électricité bâtiment (maisons, boutiques, bureaux) : devis et factures installations, barèmes points lumineux et tableaux, stocks câbles et disjoncteurs, carnet clients/aides et caisse chantiers.",
  version: "1.0.1",
};

export const MODULES: readonly ModuleCadre[] = [
  {
    id: "module1",
    nom: "Devis chantiers, factures installations et encaissements",
    nomCourt: "Chantiers & Factures",
    icone: "document",
    table: "chantiers_devis",
    objetCentral: "Chantier électrique",
    champs: [
      c("numero_chantier", "N° devis / chantier"),
      c("date_debut", "Date début chantier"),
      c("date_fin_prevue", "Date mise sous tension"),
      c("nom_client", "Client / Propriétaire"),
      c("type_batiment", "Type bâtiment"),
      c("travaux_prevus", "Lot travaux"),
      c("quantite", "Nb tranches / lots"),
      c("prix_unitaire", "Montant forfait / lot"),
      c("montant_total", "Total devis / facture", false),
      c("montant_verse", "Avance encaissée"),
      c("reste_a_payer", "Solde à percevoir", false),
      c("mode_paiement", "Paiement"),
      c("statut", "Avancement chantier"),
      c("observations", "Points lumineux, circuits & terre", false),
    ],
    documents: [{ nom: "Devis officiel, facture et attestation d'installation électrique A4" }],
  },
  {
    id: "module2",
    nom: "Barèmes tarifs points lumineux, prises et tableaux",
    nomCourt: "Barèmes & Tarifs",
    icone: "inventaire",
    table: "baremes_elec",
    objetCentral: "Tarif électrique",
    champs: [
      c("code_tarif", "Code barème"),
      c("designation", "Prestation / Point électrique"),
      c("categorie", "Catégorie"),
      c("cout_revient", "Coût consommables & aide"),
      c("prix_unitaire", "Tarif unitaire facturé"),
      c("marge_unitaire", "Marge nette artisan", false),
      c("unite_mesure", "Unité facturation"),
      c("statut", "Statut barème"),
      c("observations", "Conditions (pose seule / fourni)", false),
    ],
    documents: [{ nom: "Barème officiel des tarifs électricité bâtiment et dépannage A4" }],
  },
  {
    id: "module3",
    nom: "Stocks câbles, gaines, disjoncteurs et matériel électrique",
    nomCourt: "Stocks & Matériel",
    icone: "inventaire",
    table: "stocks_electrique",
    objetCentral: "Matériel électrique",
    champs: [
      c("code_article", "Code matériel"),
      c("designation", "Câble / Disjoncteur / Prise"),
      c("categorie", "Famille"),
      c("stock_actuel", "Quantité / Rouleaux"),
      c("seuil_alerte", "Seuil alerte"),
      c("prix_unitaire", "Prix achat unitaire"),
      c("valeur_stock", "Valeur stock", false),
      c("statut", "Disponibilité"),
      c("observations", "Marque certifiée & comptoir", false),
    ],
    documents: [{ nom: "Inventaire officiel des câbles, disjoncteurs et matériel électrique A4" }],
  },
  {
    id: "module4",
    nom: "Carnet clients, propriétaires, aides et fournisseurs",
    nomCourt: "Clients & Équipe",
    icone: "document",
    table: "clients_chantiers",
    objetCentral: "Client / Partenaire",
    champs: [
      c("code_contact", "Code fiche"),
      c("nom_complet", "Nom / Raison sociale"),
      c("categorie_contact", "Rôle"),
      c("telephone", "Téléphone / WhatsApp"),
      c("quartier_adresse", "Quartier / Chantier"),
      c("puissance_info", "Spécialité / Puissance", false),
      c("statut", "Relation"),
      c("observations", "Historique chantiers & recommandations", false),
    ],
    documents: [{ nom: "Carnet officiel des clients, aides-électriciens et fournisseurs A4" }],
  },
  {
    id: "module5",
    nom: "Caisse chantiers, achats câbles, aides et bénéfice",
    nomCourt: "Caisse & Résultat",
    icone: "banque",
    table: "caisse_elec",
    objetCentral: "Opération caisse",
    champs: [
      c("numero_piece", "N° pièce caisse"),
      c("date_operation", "Date opération"),
      c("type_operation", "Type opération"),
      c("libelle_operation", "Motif & chantier"),
      c("mode_paiement", "Mode paiement"),
      c("montant_entree", "Entrée caisse"),
      c("montant_sortie", "Sortie / Dépense"),
      c("statut", "Validation"),
      c("observations", "Référence reçu / chantier", false),
    ],
    documents: [{ nom: "Journal de caisse électricité bâtiment, matériel et bénéfice net A4" }],
  },
];

export function moduleDe(id: string): ModuleCadre | undefined {
  return MODULES.find((m) => m.id === id);
}
