'use strict';
// The backend project's metadata in one place: the tables and the view with their columns, the
// relationships the program's documents use, and what each role may read and write. The YAML
// files under backend/nhost/metadata are written from here (node metadati_backend.cjs --scrivi
// <backend/nhost/metadata>) and checked against it by verifica_ruoli.cjs, which also builds each
// role's GraphQL schema from it.
//
// Each role gets what its screens send and nothing more. The office roles (titolare, impiegato)
// use every screen; the foreman (capocantiere) uses the dashboard, the sites (without creating
// one) and the personnel page, and no quote or contract screen.

const fs = require('node:fs');
const path = require('node:path');

const UFFICIO = ['titolare', 'impiegato'];
const CAPOCANTIERE = 'capocantiere';
const RUOLI = [...UFFICIO, CAPOCANTIERE];

// Column types as the database has them (information_schema.columns.data_type).
const T = 'text', U = 'uuid', N = 'numeric', D = 'date', B = 'boolean', I = 'integer';

const fk = (colonna) => ({ foreign_key_constraint_on: colonna });
const da = (tabella, colonna) => ({
  foreign_key_constraint_on: { column: colonna, table: { name: tabella, schema: 'public' } },
});
const manuale = (tabella, mappa) => ({
  manual_configuration: { remote_table: { name: tabella, schema: 'public' }, column_mapping: mappa },
});

// permessi: role → { select, insert, update (column lists), delete (true) }.
const ufficio = (permesso) => Object.fromEntries(UFFICIO.map((r) => [r, permesso]));
const tutti = (permesso) => Object.fromEntries(RUOLI.map((r) => [r, permesso]));

const TABELLE = {
  vomar_clienti: {
    colonne: { id: U, ragione_sociale: T, partita_iva: T, indirizzo: T, citta: T, provincia: T,
      email: T, telefono: T, referente: T, attivo: B },
    permessi: {
      ...ufficio({
        select: ['id', 'ragione_sociale', 'partita_iva', 'indirizzo', 'citta', 'provincia',
          'email', 'telefono', 'referente', 'attivo'],
        insert: ['id', 'ragione_sociale', 'partita_iva', 'indirizzo', 'citta', 'provincia',
          'email', 'telefono', 'referente'],
      }),
      // The site dialog offers the customers.
      [CAPOCANTIERE]: {
        select: ['id', 'ragione_sociale', 'partita_iva', 'indirizzo', 'citta', 'provincia',
          'email', 'telefono', 'referente', 'attivo'],
      },
    },
  },
  vomar_dipendenti: {
    colonne: { id: U, nome: T, cognome: T, codice_fiscale: T, mansione: T, data_assunzione: D,
      costo_orario: N, telefono: T, email: T, attivo: B },
    array: { documenti: da('vomar_documenti', 'dipendente_id') },
    permessi: tutti({
      select: ['id', 'nome', 'cognome', 'mansione', 'telefono', 'email', 'data_assunzione',
        'costo_orario', 'attivo'],
      insert: ['id', 'nome', 'cognome', 'codice_fiscale', 'mansione', 'data_assunzione',
        'costo_orario', 'telefono', 'email'],
      update: ['nome', 'cognome', 'codice_fiscale', 'mansione', 'data_assunzione', 'costo_orario',
        'telefono', 'email'],
    }),
  },
  vomar_subappaltatori: {
    colonne: { id: U, ragione_sociale: T, partita_iva: T, specializzazione: T, referente: T,
      telefono: T, attivo: B, pec: T },
    array: { documenti: da('vomar_documenti', 'subappaltatore_id') },
    permessi: tutti({
      select: ['id', 'ragione_sociale', 'partita_iva', 'specializzazione', 'referente',
        'telefono', 'attivo'],
      insert: ['id', 'ragione_sociale', 'partita_iva', 'specializzazione', 'referente',
        'telefono', 'pec'],
      update: ['ragione_sociale', 'partita_iva', 'specializzazione', 'referente', 'telefono',
        'pec'],
    }),
  },
  vomar_documenti: {
    colonne: { id: U, tipo: T, dipendente_id: U, subappaltatore_id: U, numero: T,
      ente_rilascio: T, data_emissione: D, data_scadenza: D, file_id: T, note: T },
    oggetti: { dipendente: fk('dipendente_id'), subappaltatore: fk('subappaltatore_id') },
    permessi: tutti({
      select: ['id', 'tipo', 'numero', 'ente_rilascio', 'data_emissione', 'data_scadenza',
        'file_id', 'note'],
      insert: ['id', 'tipo', 'dipendente_id', 'subappaltatore_id', 'numero', 'ente_rilascio',
        'data_emissione', 'data_scadenza', 'file_id', 'note'],
      update: ['tipo', 'dipendente_id', 'subappaltatore_id', 'numero', 'ente_rilascio',
        'data_emissione', 'data_scadenza', 'file_id', 'note'],
      delete: true,
    }),
  },
  vomar_cantieri: {
    colonne: { id: U, codice: T, denominazione: T, cliente_id: U, stato: T, indirizzo: T,
      comune: T, provincia: T, data_inizio: D, data_fine_prevista: D, data_fine_effettiva: D,
      importo_contrattuale: N, responsabile_id: U, direttore_lavori: T, note: T,
      notifica_preliminare: D, pos_scadenza: D, psc_presente: B },
    oggetti: { cliente: fk('cliente_id'), responsabile: fk('responsabile_id') },
    array: {
      lavorazioni: da('vomar_lavorazioni', 'cantiere_id'),
      squadra: da('vomar_cantiere_squadra', 'cantiere_id'),
    },
    permessi: (() => {
      const select = ['id', 'codice', 'denominazione', 'stato', 'indirizzo', 'comune',
        'provincia', 'data_inizio', 'data_fine_prevista', 'data_fine_effettiva',
        'importo_contrattuale', 'direttore_lavori', 'note', 'notifica_preliminare',
        'pos_scadenza', 'psc_presente'];
      const dati = ['codice', 'denominazione', 'cliente_id', 'stato', 'indirizzo', 'comune',
        'provincia', 'data_inizio', 'data_fine_prevista', 'importo_contrattuale',
        'responsabile_id', 'direttore_lavori', 'note'];
      const update = [...dati, 'notifica_preliminare', 'pos_scadenza', 'psc_presente'];
      return {
        ...ufficio({ select, insert: ['id', ...dati], update }),
        // The foreman edits a site but starts none; his changes to the amount are not taken
        // (a trigger keeps the stored one).
        [CAPOCANTIERE]: { select, update },
      };
    })(),
  },
  vomar_cantiere_squadra: {
    colonne: { id: U, cantiere_id: U, dipendente_id: U, ruolo: T, data_ingresso: D, note: T },
    oggetti: { dipendente: fk('dipendente_id') },
    permessi: tutti({
      select: ['id', 'ruolo', 'data_ingresso', 'note'],
      insert: ['id', 'cantiere_id', 'dipendente_id', 'ruolo', 'data_ingresso', 'note'],
      delete: true,
    }),
  },
  vomar_lavorazioni: {
    colonne: { id: U, cantiere_id: U, fase: T, stato: T, titolo: T, descrizione: T, ordine: N,
      data_inizio_prevista: D, data_fine_prevista: D, data_fine_effettiva: D, ore_stimate: N,
      ore_effettive: N, responsabile_id: U, subappaltatore_id: U, note_verifica: T },
    oggetti: { responsabile: fk('responsabile_id'), subappaltatore: fk('subappaltatore_id') },
    permessi: tutti({
      select: ['id', 'fase', 'stato', 'titolo', 'descrizione', 'ordine', 'data_inizio_prevista',
        'data_fine_prevista', 'data_fine_effettiva', 'ore_stimate', 'ore_effettive',
        'note_verifica'],
      insert: ['id', 'cantiere_id', 'fase', 'stato', 'titolo', 'ordine', 'ore_stimate'],
      update: ['stato', 'ordine', 'titolo', 'descrizione', 'fase', 'data_inizio_prevista',
        'data_fine_prevista', 'data_fine_effettiva', 'ore_stimate', 'ore_effettive',
        'responsabile_id', 'subappaltatore_id', 'note_verifica'],
      delete: true,
    }),
  },
  vomar_giornale_lavori: {
    colonne: { id: U, cantiere_id: U, data: D, meteo: T, ore_lavorate: N, personale_presente: I,
      descrizione: T, ritardi: T, imprevisti: T },
    array: { allegati: da('vomar_giornale_allegati', 'giornale_id') },
    permessi: tutti({
      select: ['id', 'cantiere_id', 'data', 'meteo', 'ore_lavorate', 'personale_presente',
        'descrizione', 'ritardi', 'imprevisti'],
      insert: ['id', 'cantiere_id', 'data', 'meteo', 'ore_lavorate', 'personale_presente',
        'descrizione', 'ritardi', 'imprevisti'],
    }),
  },
  vomar_giornale_allegati: {
    colonne: { id: U, giornale_id: U, file_id: T, didascalia: T },
    permessi: tutti({
      select: ['id', 'file_id', 'didascalia'],
      insert: ['id', 'giornale_id', 'file_id', 'didascalia'],
      delete: true,
    }),
  },
  vomar_listino_voci: {
    colonne: { id: U, codice: T, categoria: T, descrizione: T, unita_misura: T,
      costo_unitario_materiale: N, ore_manodopera_unitarie: N, attivo: B },
    permessi: ufficio({
      select: ['id', 'codice', 'categoria', 'descrizione', 'unita_misura',
        'costo_unitario_materiale', 'ore_manodopera_unitarie', 'attivo'],
    }),
  },
  vomar_preventivi: {
    colonne: { id: U, numero: T, cliente_id: U, cantiere_id: U, stato: T, oggetto: T,
      data_emissione: D, data_validita: D, costo_orario_manodopera: N, ricarico_percentuale: N,
      sconto_percentuale: N, aliquota_iva: N, note: T, condizioni_pagamento: T },
    oggetti: {
      cliente: fk('cliente_id'),
      cantiere: fk('cantiere_id'),
      contratto: manuale('vomar_contratti', { id: 'preventivo_id' }),
      totali: manuale('vomar_preventivo_totali', { id: 'preventivo_id' }),
    },
    array: { voci: da('vomar_preventivo_voci', 'preventivo_id') },
    permessi: {
      ...ufficio({
        select: ['id', 'numero', 'oggetto', 'stato', 'data_emissione', 'data_validita',
          'costo_orario_manodopera', 'ricarico_percentuale', 'sconto_percentuale',
          'aliquota_iva', 'note', 'condizioni_pagamento'],
        insert: ['id', 'numero', 'cliente_id', 'cantiere_id', 'oggetto', 'data_emissione',
          'data_validita', 'costo_orario_manodopera', 'ricarico_percentuale',
          'sconto_percentuale', 'aliquota_iva', 'condizioni_pagamento', 'note'],
        update: ['stato', 'ricarico_percentuale', 'sconto_percentuale', 'costo_orario_manodopera',
          'aliquota_iva', 'oggetto', 'note', 'condizioni_pagamento'],
        delete: true,
      }),
      // The dashboard's read (the same document for every role) lists the open quotes.
      [CAPOCANTIERE]: { select: ['id', 'numero', 'oggetto', 'stato', 'data_emissione',
        'data_validita'] },
    },
  },
  vomar_preventivo_voci: {
    colonne: { id: U, preventivo_id: U, listino_voce_id: U, ordine: I, descrizione: T,
      unita_misura: T, quantita: N, costo_unitario_materiale: N, ore_manodopera_unitarie: N,
      ricarico_percentuale: N, note: T },
    permessi: ufficio({
      select: ['id', 'ordine', 'descrizione', 'unita_misura', 'quantita',
        'costo_unitario_materiale', 'ore_manodopera_unitarie', 'ricarico_percentuale', 'note'],
      insert: ['id', 'preventivo_id', 'listino_voce_id', 'ordine', 'descrizione', 'unita_misura',
        'quantita', 'costo_unitario_materiale', 'ore_manodopera_unitarie',
        'ricarico_percentuale', 'note'],
      update: ['ordine', 'descrizione', 'unita_misura', 'quantita', 'costo_unitario_materiale',
        'ore_manodopera_unitarie', 'ricarico_percentuale', 'note'],
      delete: true,
    }),
  },
  vomar_preventivo_totali: {
    vista: true,
    colonne: { preventivo_id: U, imponibile: N, totale: N, totale_costo_diretto: N,
      numero_voci: I },
    oggetti: { preventivo: manuale('vomar_preventivi', { preventivo_id: 'id' }) },
    permessi: {
      ...ufficio({ select: ['imponibile', 'totale', 'numero_voci'] }),
      // The dashboard's read selects the taxable amount of the open quotes.
      [CAPOCANTIERE]: { select: ['imponibile'] },
    },
  },
  vomar_contratti: {
    colonne: { id: U, numero: T, preventivo_id: U, cliente_id: U, cantiere_id: U, data_firma: D,
      data_inizio: D, data_fine: D, durata_giorni: I, importo: N, oneri_sicurezza: N,
      modalita_pagamento: T, clausole: T, note: T },
    oggetti: { cliente: fk('cliente_id'), preventivo: fk('preventivo_id'),
      cantiere: fk('cantiere_id') },
    permessi: ufficio({
      select: ['id', 'numero', 'data_firma', 'data_inizio', 'data_fine', 'durata_giorni',
        'importo', 'oneri_sicurezza', 'modalita_pagamento', 'clausole', 'note'],
      insert: ['id', 'numero', 'preventivo_id', 'cliente_id', 'cantiere_id', 'importo',
        'oneri_sicurezza', 'data_firma', 'data_inizio', 'data_fine', 'durata_giorni',
        'modalita_pagamento', 'clausole', 'note'],
    }),
  },
  // The firm's own data: one row that every role reads (the documents' letterhead, the
  // firm dialog) and only the owner changes. Nobody inserts or deletes it.
  vomar_impresa: {
    colonne: { id: U, ragione_sociale: T, indirizzo: T, citta: T, provincia: T, cap: T,
      partita_iva: T, codice_fiscale: T, telefono: T, email: T, pec: T, iban: T,
      logo_file_id: T },
    permessi: (() => {
      const dati = ['ragione_sociale', 'indirizzo', 'citta', 'provincia', 'cap', 'partita_iva',
        'codice_fiscale', 'telefono', 'email', 'pec', 'iban', 'logo_file_id'];
      return {
        ...tutti({ select: ['id', ...dati] }),
        titolare: { select: ['id', ...dati], update: dati },
      };
    })(),
  },
};

const FUNZIONI = {
  vomar_duplica_preventivo: {
    argomenti: { origine_id: U, nuovo_numero: T, nuovo_oggetto: T, nuova_data: D },
    restituisce: 'vomar_preventivi',
    ruoli: UFFICIO,
  },
};

// The documents each role's screens send, by operation name; the office roles send them all.
// Where a document selects or sends a money field his token does not read (a site's contract
// amount, an employee's hourly cost), the foreman sends a form of it of his own, named
// ...Capocantiere (src/shared/nhost/forme.h).
const DOCUMENTI_CAPOCANTIERE = [
  'DatiDashboardCapocantiere',
  'ElencoCantieriCapocantiere', 'DettaglioCantiereCapocantiere', 'GiornaleCantiere',
  'SpostaLavorazione', 'CreaLavorazione', 'AggiornaLavorazione', 'EliminaLavorazione',
  'AggiornaCantiereCapocantiere', 'CreaVoceGiornale', 'AggiungiAllegato', 'EliminaAllegato',
  'AggiungiSquadra', 'RimuoviSquadra',
  'ElencoPersonaleCapocantiere', 'ElencoClienti', 'CreaDipendenteCapocantiere',
  'AggiornaDipendenteCapocantiere', 'CreaSubappaltatore', 'AggiornaSubappaltatore',
  'CreaDocumento', 'AggiornaDocumento', 'EliminaDocumento', 'DatiImpresa',
];

// Documents only the owner's screens send: the other office role sends every other one.
const DOCUMENTI_SOLO_TITOLARE = ['AggiornaImpresa'];

// Journal photos and document scans. Every role uploads, reads and deletes in both: the foreman
// keeps the journal and the personnel documents too.
const ARCHIVI = ['cantieri', 'documenti'];

// ---- YAML, in the normalised form the engine's export writes (two-space indents). ----

function scalare(v) {
  if (typeof v === 'boolean' || typeof v === 'number') return String(v);
  if (v === null) return 'null';
  if (/^[A-Za-z_][A-Za-z0-9_.-]*$/.test(v) && !['true', 'false', 'null'].includes(v)) return v;
  return JSON.stringify(v);
}

function yaml(valore, rientro = '') {
  if (Array.isArray(valore)) {
    if (valore.length === 0) return ' []\n';
    return '\n' + valore.map((v) => {
      if (v !== null && typeof v === 'object') {
        const corpo = yaml(v, rientro + '  ');
        return `${rientro}- ${corpo.slice(rientro.length + 3)}`;
      }
      return `${rientro}- ${scalare(v)}\n`;
    }).join('');
  }
  if (valore !== null && typeof valore === 'object') {
    const chiavi = Object.keys(valore);
    if (chiavi.length === 0) return ' {}\n';
    return '\n' + chiavi.map((k) => {
      const v = valore[k];
      if (v !== null && typeof v === 'object') return `${rientro}${k}:${yaml(v, rientro + '  ')}`;
      return `${rientro}${k}: ${scalare(v)}\n`;
    }).join('');
  }
  return ` ${scalare(valore)}\n`;
}

const documentoYaml = (valore) => yaml(valore).replace(/^\n/, '');

function metadatiTabella(nome, t) {
  const m = { table: { name: nome, schema: 'public' } };
  if (t.oggetti) {
    m.object_relationships = Object.entries(t.oggetti).map(([n, using]) => ({ name: n, using }));
  }
  if (t.array) {
    m.array_relationships = Object.entries(t.array).map(([n, using]) => ({ name: n, using }));
  }
  const per = (tipo, costruisci) => {
    const voci = RUOLI.filter((r) => t.permessi[r] && t.permessi[r][tipo])
      .map((r) => ({ role: r, permission: costruisci(t.permessi[r][tipo]) }));
    if (voci.length) m[`${tipo}_permissions`] = voci;
  };
  per('insert', (colonne) => ({ check: {}, columns: colonne }));
  per('select', (colonne) => ({ columns: colonne, filter: {} }));
  per('update', (colonne) => ({ columns: colonne, filter: {}, check: null }));
  per('delete', () => ({ filter: {} }));
  return m;
}

function metadatiArchivio() {
  const nelleCartelle = { bucket_id: { _in: ARCHIVI } };
  const colonne = ['id', 'bucket_id', 'name', 'size', 'mime_type', 'etag', 'is_uploaded',
    'uploaded_by_user_id', 'metadata', 'created_at', 'updated_at'];
  return {
    table: { name: 'files', schema: 'storage' },
    configuration: {
      column_config: {},
      custom_column_names: {
        bucket_id: 'bucketId', created_at: 'createdAt', etag: 'etag', id: 'id',
        is_uploaded: 'isUploaded', mime_type: 'mimeType', name: 'name', size: 'size',
        updated_at: 'updatedAt', uploaded_by_user_id: 'uploadedByUserId', metadata: 'metadata',
      },
      custom_name: 'files',
      custom_root_fields: {
        delete: 'deleteFiles', delete_by_pk: 'deleteFile', insert: 'insertFiles',
        insert_one: 'insertFile', select: 'files', select_aggregate: 'filesAggregate',
        select_by_pk: 'file', update: 'updateFiles', update_by_pk: 'updateFile',
      },
    },
    insert_permissions: RUOLI.map((role) => ({
      role,
      permission: {
        check: nelleCartelle,
        set: { uploaded_by_user_id: 'x-hasura-user-id' },
        columns: ['id', 'bucket_id', 'name', 'size', 'mime_type', 'etag', 'is_uploaded',
          'metadata'],
      },
    })),
    select_permissions: RUOLI.map((role) => ({
      role, permission: { columns: colonne, filter: nelleCartelle },
    })),
    update_permissions: RUOLI.map((role) => ({
      // The storage service marks an upload finished with an update.
      role, permission: { columns: ['name', 'size', 'mime_type', 'etag', 'is_uploaded',
        'metadata'], filter: nelleCartelle, check: nelleCartelle },
    })),
    delete_permissions: RUOLI.map((role) => ({ role, permission: { filter: nelleCartelle } })),
  };
}

// Every file of backend/nhost/metadata, by path relative to it, with its text.
function fileMetadati() {
  const file = {};
  const tabelle = [];
  for (const [nome, t] of Object.entries(TABELLE)) {
    const f = `public_${nome}.yaml`;
    tabelle.push(f);
    file[`databases/default/tables/${f}`] = documentoYaml(metadatiTabella(nome, t));
  }
  tabelle.push('storage_files.yaml');
  file['databases/default/tables/storage_files.yaml'] = documentoYaml(metadatiArchivio());
  file['databases/default/tables/tables.yaml'] =
    documentoYaml(tabelle.map((f) => `!include ${f}`));
  const funzioni = [];
  for (const [nome, f] of Object.entries(FUNZIONI)) {
    const nomeFile = `public_${nome}.yaml`;
    funzioni.push(nomeFile);
    file[`databases/default/functions/${nomeFile}`] = documentoYaml({
      function: { name: nome, schema: 'public' },
      configuration: { exposed_as: 'mutation' },
      permissions: f.ruoli.map((role) => ({ role })),
    });
  }
  file['databases/default/functions/functions.yaml'] =
    documentoYaml(funzioni.map((f) => `!include ${f}`));
  file['databases/databases.yaml'] = documentoYaml([{
    name: 'default',
    kind: 'postgres',
    configuration: {
      connection_info: {
        database_url: { from_env: 'HASURA_GRAPHQL_DATABASE_URL' },
        isolation_level: 'read-committed',
        use_prepared_statements: true,
      },
    },
    tables: '!include default/tables/tables.yaml',
    functions: '!include default/functions/functions.yaml',
  }]);
  file['version.yaml'] = documentoYaml({ version: 3 });
  return file;
}

module.exports = { TABELLE, FUNZIONI, RUOLI, UFFICIO, CAPOCANTIERE, DOCUMENTI_CAPOCANTIERE,
  DOCUMENTI_SOLO_TITOLARE, ARCHIVI, fileMetadati };

if (require.main === module) {
  const [comando, cartella] = process.argv.slice(2);
  if (comando === '--scrivi' && cartella) {
    for (const [relativo, testo] of Object.entries(fileMetadati())) {
      const destinazione = path.join(cartella, relativo);
      fs.mkdirSync(path.dirname(destinazione), { recursive: true });
      fs.writeFileSync(destinazione, testo);
    }
  } else if (comando === '--colonne') {
    // "tabella colonna tipo" per line, sorted, to compare with the database's catalogue.
    const righe = [];
    for (const [nome, t] of Object.entries(TABELLE)) {
      for (const [c, tipo] of Object.entries(t.colonne)) righe.push(`${nome} ${c} ${tipo}`);
    }
    process.stdout.write(righe.sort().join('\n') + '\n');
  } else {
    console.error('Uso: node metadati_backend.cjs --scrivi <backend/nhost/metadata> | --colonne');
    process.exit(2);
  }
}
