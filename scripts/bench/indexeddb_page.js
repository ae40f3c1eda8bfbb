// The same store workloads in the browser's IndexedDB: the in-page store design the core replaces.
// Loaded into a localhost page by comparer.mjs; every function returns its own timing.

// Synchronous SHA-256: an IndexedDB transaction commits as soon as nothing is pending, so the
// chained digest cannot await crypto.subtle inside it.
const K = new Uint32Array([
  0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98,
  0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786,
  0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8,
  0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
  0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819,
  0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a,
  0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
  0xc67178f2,
]);
const encodeur = new TextEncoder();
function sha256Hex(texte) {
  const donnees = encodeur.encode(texte);
  const longueur = ((donnees.length + 9 + 63) >> 6) << 6;
  const bloc = new Uint8Array(longueur);
  bloc.set(donnees);
  bloc[donnees.length] = 0x80;
  const vue = new DataView(bloc.buffer);
  vue.setUint32(longueur - 4, donnees.length * 8);
  vue.setUint32(longueur - 8, Math.floor(donnees.length / 0x20000000));
  const h = new Uint32Array([
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
  ]);
  const w = new Uint32Array(64);
  for (let debut = 0; debut < longueur; debut += 64) {
    for (let i = 0; i < 16; i++) w[i] = vue.getUint32(debut + i * 4);
    for (let i = 16; i < 64; i++) {
      const a = w[i - 15],
        b = w[i - 2];
      const s0 = ((a >>> 7) | (a << 25)) ^ ((a >>> 18) | (a << 14)) ^ (a >>> 3);
      const s1 = ((b >>> 17) | (b << 15)) ^ ((b >>> 19) | (b << 13)) ^ (b >>> 10);
      w[i] = (w[i - 16] + s0 + w[i - 7] + s1) | 0;
    }
    let [a, b, c, d, e, f, g, k] = h;
    for (let i = 0; i < 64; i++) {
      const S1 = ((e >>> 6) | (e << 26)) ^ ((e >>> 11) | (e << 21)) ^ ((e >>> 25) | (e << 7));
      const t1 = (k + S1 + ((e & f) ^ (~e & g)) + K[i] + w[i]) | 0;
      const S0 = ((a >>> 2) | (a << 30)) ^ ((a >>> 13) | (a << 19)) ^ ((a >>> 22) | (a << 10));
      const t2 = (S0 + ((a & b) ^ (a & c) ^ (b & c))) | 0;
      k = g;
      g = f;
      f = e;
      e = (d + t1) | 0;
      d = c;
      c = b;
      b = a;
      a = (t1 + t2) | 0;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += k;
  }
  return Array.from(h, (x) => x.toString(16).padStart(8, "0")).join("");
}

const ZERO = "0".repeat(64);
const requete = (r) =>
  new Promise((ok, ko) => {
    r.onsuccess = () => ok(r.result);
    r.onerror = () => ko(r.error);
  });
const fin = (tx) =>
  new Promise((ok, ko) => {
    tx.oncomplete = ok;
    tx.onerror = tx.onabort = () => ko(tx.error);
  });

async function ouvrir(nom) {
  await requete(indexedDB.deleteDatabase(nom));
  const ouverture = indexedDB.open(nom, 1);
  ouverture.onupgradeneeded = () => {
    const db = ouverture.result;
    const fiches = db.createObjectStore("chantiers_devis", { keyPath: "id" });
    for (const i of [
      "cree_le",
      "est_exemple",
      "est_formation",
      "numero_chantier",
      "date_debut",
      "nom_client",
      "type_batiment",
    ])
      fiches.createIndex(i, i);
    const journal = db.createObjectStore("journal", { keyPath: "id" });
    for (const i of ["horodatage", "action", "cible"]) journal.createIndex(i, i);
    db.createObjectStore("meta", { keyPath: "cle" });
  };
  return requete(ouverture);
}

function entree(precedent, utilisateur, action, cible, details) {
  const e = {
    id: crypto.randomUUID(),
    horodatage: new Date().toISOString(),
    utilisateur,
    action,
    cible,
    details,
    hash_precedent: precedent,
  };
  e.hash_courant = sha256Hex([precedent, e.horodatage, utilisateur, action, cible, details].join("|"));
  return e;
}

// One stamped write: read the record, put it, read the tombstones, chain and add the journal entry.
function ecrire(db, valeurs, durability) {
  const tx = db.transaction(["chantiers_devis", "journal", "meta"], "readwrite", { durability });
  const fiches = tx.objectStore("chantiers_devis");
  const journal = tx.objectStore("journal");
  const id = crypto.randomUUID();
  fiches.get(id).onsuccess = (ev) => {
    const ancien = ev.target.result;
    const maintenant = new Date().toISOString();
    const fiche = {
      ...ancien,
      ...valeurs,
      id,
      op_uuid: crypto.randomUUID(),
      version_enregistrement: 1,
      cree_le: maintenant,
      modifie_le: maintenant,
      est_formation: false,
    };
    fiches.put(fiche);
    tx.objectStore("meta").get("tombstones_sync").onsuccess = () => {
      journal.index("horodatage").openCursor(null, "prev").onsuccess = (c) => {
        const dernier = c.target.result;
        journal.put(
          entree(dernier ? dernier.value.hash_courant : ZERO, "marc", "CREATION", "chantiers_devis:" + id, "version=1"),
        );
      };
    };
  };
  return fin(tx);
}

window.ecrituresParSeconde = async (valeurs, durability, dureeMs) => {
  const db = await ouvrir("ecritures-" + durability);
  let n = 0;
  const debut = performance.now();
  while (performance.now() - debut < dureeMs) {
    await ecrire(db, valeurs, durability);
    n++;
  }
  const parSeconde = (n * 1000) / (performance.now() - debut);
  db.close();
  return parSeconde;
};

window.lectureDixMille = async (valeurs) => {
  const db = await ouvrir("lecture");
  const tx = db.transaction(["chantiers_devis"], "readwrite");
  for (let i = 0; i < 10000; i++)
    tx.objectStore("chantiers_devis").put({ ...valeurs, id: crypto.randomUUID(), numero_chantier: "CHA-" + i });
  await fin(tx);
  const mesures = [];
  for (let k = 0; k < 5; k++) {
    const debut = performance.now();
    const fiches = await requete(db.transaction(["chantiers_devis"]).objectStore("chantiers_devis").getAll());
    mesures.push(performance.now() - debut);
    if (fiches.length !== 10000) throw new Error("lecture incomplète");
  }
  db.close();
  return Math.min(...mesures);
};

window.verificationCentMille = async () => {
  const db = await ouvrir("journal");
  let precedent = ZERO;
  for (let lot = 0; lot < 20; lot++) {
    const tx = db.transaction(["journal"], "readwrite");
    for (let i = 0; i < 5000; i++) {
      const e = entree(precedent, "marc", "MODIFICATION", "chantiers_devis:" + crypto.randomUUID(), "version=2");
      tx.objectStore("journal").put(e);
      precedent = e.hash_courant;
    }
    await fin(tx);
  }
  const debut = performance.now();
  const entrees = await requete(db.transaction(["journal"]).objectStore("journal").index("horodatage").getAll());
  // Entries of the same millisecond sort by their random id here, so the chain reads as broken:
  // every entry is still checked, to time the whole verification.
  let attendu = ZERO,
    anomalies = 0;
  for (const e of entrees) {
    const h = sha256Hex([e.hash_precedent, e.horodatage, e.utilisateur, e.action, e.cible, e.details].join("|"));
    if (e.hash_precedent !== attendu || h !== e.hash_courant) anomalies++;
    attendu = e.hash_courant;
  }
  const duree = performance.now() - debut;
  db.close();
  return { duree, anomalies, total: entrees.length };
};
