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
const TZ = 'timestamp with time zone', J = 'jsonb';

// A filter no row matches (every table's key is set): the foreman keeps the shape of the
// dashboard's shared read of quotes without reading any.
const NESSUNA_RIGA = (chiave) => ({ [chiave]: { _is_null: true } });

const fk = (colonna) => ({ foreign_key_constraint_on: colonna });
const da = (tabella, colonna) => ({
  foreign_key_constraint_on: { column: colonna, table: { name: tabella, schema: 'public' } },
});
const manuale = (tabella, mappa, schema = 'public') => ({
  manual_configuration: { remote_table: { name: tabella, schema }, column_mapping: mappa },
});
// The account that made a change (the authentication service's users, read by display name).
const utenteDa = (colonna) => manuale('users', { [colonna]: 'id' }, 'auth');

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
    permessi: (() => {
      const ufficioDip = {
        select: ['id', 'nome', 'cognome', 'mansione', 'telefono', 'email', 'data_assunzione',
          'costo_orario', 'attivo'],
        insert: ['id', 'nome', 'cognome', 'codice_fiscale', 'mansione', 'data_assunzione',
          'costo_orario', 'telefono', 'email'],
        update: ['nome', 'cognome', 'codice_fiscale', 'mansione', 'data_assunzione',
          'costo_orario', 'telefono', 'email'],
      };
      // The foreman neither reads nor writes what an hour of work costs the firm.
      const senzaCosto = (colonne) => colonne.filter((c) => c !== 'costo_orario');
      return {
        ...ufficio(ufficioDip),
        [CAPOCANTIERE]: { select: senzaCosto(ufficioDip.select),
          insert: senzaCosto(ufficioDip.insert), update: senzaCosto(ufficioDip.update) },
      };
    })(),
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
    oggetti: { dipendente: fk('dipendente_id'), subappaltatore: fk('subappaltatore_id'),
      autore_modifica: utenteDa('modificato_da') },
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
      // The foreman edits a site but starts none, and does not see what the contract is worth
      // (a trigger also keeps the stored amount whatever his session sends).
      const senzaImporto = (colonne) => colonne.filter((c) => c !== 'importo_contrattuale');
      return {
        ...ufficio({ select, insert: ['id', ...dati], update }),
        [CAPOCANTIERE]: { select: senzaImporto(select), update: senzaImporto(update) },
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
      autore_modifica: utenteDa('modificato_da'),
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
      // The dashboard's read (the same document for every role) lists the open quotes: the
      // foreman's stays valid and returns none.
      [CAPOCANTIERE]: { select: ['id', 'numero', 'oggetto', 'stato', 'data_emissione',
        'data_validita'], filtro: NESSUNA_RIGA('id') },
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
      // The dashboard's read selects the taxable amount of the open quotes (none for him).
      [CAPOCANTIERE]: { select: ['imponibile'], filtro: NESSUNA_RIGA('preventivo_id') },
    },
  },
  vomar_contratti: {
    colonne: { id: U, numero: T, preventivo_id: U, cliente_id: U, cantiere_id: U, data_firma: D,
      data_inizio: D, data_fine: D, durata_giorni: I, importo: N, oneri_sicurezza: N,
      modalita_pagamento: T, clausole: T, note: T, imponibile_preventivo: N },
    oggetti: { cliente: fk('cliente_id'), preventivo: fk('preventivo_id'),
      cantiere: fk('cantiere_id') },
    permessi: ufficio({
      select: ['id', 'numero', 'data_firma', 'data_inizio', 'data_fine', 'durata_giorni',
        'importo', 'oneri_sicurezza', 'modalita_pagamento', 'clausole', 'note',
        'imponibile_preventivo'],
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
  // Every change of the records a user asks about, written by the database's triggers: only the
  // owner reads it, nobody writes it.
  vomar_cronologia: {
    senzaAutori: true,
    colonne: { id: U, tabella: T, riga_id: U, padre_id: U, operazione: T, prima: J, dopo: J,
      utente_id: U, ruolo: T, quando: TZ },
    oggetti: { utente: utenteDa('utente_id') },
    permessi: {
      titolare: { select: ['id', 'tabella', 'riga_id', 'padre_id', 'operazione', 'prima', 'dopo',
        'utente_id', 'ruolo', 'quando'] },
    },
  },
};

// Who created and who last changed each row of the firm's tables, and when: set by a trigger
// from the session, read by every role that reads the table, written by none.
const AUTORI = { creato_da: U, creato_il: TZ, modificato_da: U, modificato_il: TZ };
for (const t of Object.values(TABELLE)) {
  if (t.vista || t.senzaAutori) continue;
  Object.assign(t.colonne, AUTORI);
  // Roles may share one permission object: add the columns once.
  for (const p of Object.values(t.permessi)) {
    if (p.select) p.select = [...new Set([...p.select, ...Object.keys(AUTORI)])];
  }
}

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
const DOCUMENTI_SOLO_TITOLARE = ['AggiornaImpresa', 'CronologiaPreventivo'];

// Journal photos and document scans (and the firm's logo), with the kinds of file each takes.
// Every role uploads and reads in both: the foreman keeps the journal and the personnel documents
// too. No screen deletes or replaces a stored file, so no role may.
const ARCHIVI = {
  cantieri: ['image/%'],
  documenti: ['application/pdf', 'image/%'],
};

// ---- The hosted service's own tables, tracked as the service tracks them. ----
// Applying this metadata replaces the engine's whole metadata: the authentication service's
// tables and the storage service's must stay in it, with the names the services use (the storage
// service reads a bucket through GraphQL on every upload; the dashboard reads the users).

const nomiRadice = (singolare, plurale) => ({
  delete: `delete${plurale[0].toUpperCase()}${plurale.slice(1)}`,
  delete_by_pk: `delete${singolare[0].toUpperCase()}${singolare.slice(1)}`,
  insert: `insert${plurale[0].toUpperCase()}${plurale.slice(1)}`,
  insert_one: `insert${singolare[0].toUpperCase()}${singolare.slice(1)}`,
  select: plurale,
  select_aggregate: `${plurale}Aggregate`,
  select_by_pk: singolare,
  update: `update${plurale[0].toUpperCase()}${plurale.slice(1)}`,
  update_by_pk: `update${singolare[0].toUpperCase()}${singolare.slice(1)}`,
});
const fkVerso = (colonna, schema, tabella) => ({ using: fk(colonna), verso: `${schema}.${tabella}` });
const daServizio = (schema, tabella, colonna) => ({
  using: { foreign_key_constraint_on: { column: colonna, table: { name: tabella, schema } } },
  verso: `${schema}.${tabella}`,
});

const SERVIZIO = {
  'auth.provider_requests': {
    nome: 'authProviderRequests', radici: nomiRadice('authProviderRequest', 'authProviderRequests'),
    nomiColonne: { id: 'id', options: 'options' },
  },
  'auth.providers': {
    nome: 'authProviders', radici: nomiRadice('authProvider', 'authProviders'),
    nomiColonne: { id: 'id' },
    array: { userProviders: daServizio('auth', 'user_providers', 'provider_id') },
  },
  'auth.refresh_token_types': {
    nome: 'authRefreshTokenTypes',
    radici: nomiRadice('authRefreshTokenType', 'authRefreshTokenTypes'),
    nomiColonne: { comment: 'comment', value: 'value' },
    array: { refreshTokens: daServizio('auth', 'refresh_tokens', 'type') },
  },
  'auth.refresh_tokens': {
    nome: 'authRefreshTokens', radici: nomiRadice('authRefreshToken', 'authRefreshTokens'),
    nomiColonne: { created_at: 'createdAt', expires_at: 'expiresAt',
      refresh_token_hash: 'refreshTokenHash', user_id: 'userId' },
    oggetti: { user: fkVerso('user_id', 'auth', 'users') },
  },
  'auth.roles': {
    nome: 'authRoles', radici: nomiRadice('authRole', 'authRoles'),
    nomiColonne: { role: 'role' },
    array: {
      userRoles: daServizio('auth', 'user_roles', 'role'),
      usersByDefaultRole: daServizio('auth', 'users', 'default_role'),
    },
  },
  'auth.user_providers': {
    nome: 'authUserProviders', radici: nomiRadice('authUserProvider', 'authUserProviders'),
    nomiColonne: { access_token: 'accessToken', created_at: 'createdAt', id: 'id',
      provider_id: 'providerId', provider_user_id: 'providerUserId',
      refresh_token: 'refreshToken', updated_at: 'updatedAt', user_id: 'userId' },
    oggetti: { provider: fkVerso('provider_id', 'auth', 'providers'),
      user: fkVerso('user_id', 'auth', 'users') },
  },
  'auth.user_roles': {
    nome: 'authUserRoles', radici: nomiRadice('authUserRole', 'authUserRoles'),
    nomiColonne: { created_at: 'createdAt', id: 'id', role: 'role', user_id: 'userId' },
    oggetti: { roleByRole: fkVerso('role', 'auth', 'roles'),
      user: fkVerso('user_id', 'auth', 'users') },
  },
  'auth.user_security_keys': {
    nome: 'authUserSecurityKeys',
    radici: nomiRadice('authUserSecurityKey', 'authUserSecurityKeys'),
    nomiColonne: { credential_id: 'credentialId', credential_public_key: 'credentialPublicKey',
      id: 'id', user_id: 'userId' },
    oggetti: { user: fkVerso('user_id', 'auth', 'users') },
  },
  'auth.users': {
    nome: 'users', radici: nomiRadice('user', 'users'),
    nomiColonne: { active_mfa_type: 'activeMfaType', avatar_url: 'avatarUrl',
      created_at: 'createdAt', default_role: 'defaultRole', disabled: 'disabled',
      display_name: 'displayName', email: 'email', email_verified: 'emailVerified', id: 'id',
      is_anonymous: 'isAnonymous', last_seen: 'lastSeen', locale: 'locale',
      new_email: 'newEmail', otp_hash: 'otpHash', otp_hash_expires_at: 'otpHashExpiresAt',
      otp_method_last_used: 'otpMethodLastUsed', password_hash: 'passwordHash',
      phone_number: 'phoneNumber', phone_number_verified: 'phoneNumberVerified',
      ticket: 'ticket', ticket_expires_at: 'ticketExpiresAt', totp_secret: 'totpSecret',
      updated_at: 'updatedAt', webauthn_current_challenge: 'currentChallenge' },
    colonne: { id: U, display_name: T },
    oggetti: { defaultRoleByRole: fkVerso('default_role', 'auth', 'roles') },
    array: {
      refreshTokens: daServizio('auth', 'refresh_tokens', 'user_id'),
      roles: daServizio('auth', 'user_roles', 'user_id'),
      securityKeys: daServizio('auth', 'user_security_keys', 'user_id'),
      userProviders: daServizio('auth', 'user_providers', 'user_id'),
    },
    // Who changed a quote or a document, and the owner's history, show the account's name.
    permessi: tutti({ select: ['id', 'display_name'] }),
  },
  'storage.buckets': {
    nome: 'buckets', radici: nomiRadice('bucket', 'buckets'),
    nomiColonne: { cache_control: 'cacheControl', created_at: 'createdAt',
      download_expiration: 'downloadExpiration', id: 'id',
      max_upload_file_size: 'maxUploadFileSize', min_upload_file_size: 'minUploadFileSize',
      presigned_urls_enabled: 'presignedUrlsEnabled', updated_at: 'updatedAt' },
    array: { files: daServizio('storage', 'files', 'bucket_id') },
  },
  'storage.files': {
    nome: 'files', radici: nomiRadice('file', 'files'),
    nomiColonne: { bucket_id: 'bucketId', created_at: 'createdAt', etag: 'etag', id: 'id',
      is_uploaded: 'isUploaded', metadata: 'metadata', mime_type: 'mimeType', name: 'name',
      size: 'size', updated_at: 'updatedAt', uploaded_by_user_id: 'uploadedByUserId' },
    colonne: { id: U, bucket_id: T, name: T, size: I, mime_type: T, etag: T, is_uploaded: B,
      uploaded_by_user_id: U, metadata: J, created_at: TZ, updated_at: TZ },
    oggetti: { bucket: fkVerso('bucket_id', 'storage', 'buckets') },
    permessi: (() => {
      // The storage service records an upload with the uploader's session (the file's id,
      // bucket, name, size and type, known before the content is stored) and completes it with
      // its own administrative access: no role needs to change a file's record.
      const permesso = {
        select: ['id', 'bucket_id', 'name', 'size', 'mime_type', 'etag', 'is_uploaded',
          'uploaded_by_user_id', 'metadata', 'created_at', 'updated_at'],
        filtro: { bucket_id: { _in: Object.keys(ARCHIVI) } },
        insert: ['id', 'bucket_id', 'name', 'size', 'mime_type'],
        controllo: { _or: Object.entries(ARCHIVI).map(([archivio, tipi]) => ({ _and: [
          { bucket_id: { _eq: archivio } },
          { _or: tipi.map((tipo) => ({ mime_type: { _like: tipo } })) },
        ] })) },
        imposta: { uploaded_by_user_id: 'x-hasura-user-id' },
      };
      return tutti(permesso);
    })(),
  },
  'storage.virus': {
    nome: 'virus', radici: nomiRadice('virus', 'viruses'),
    nomiColonne: { created_at: 'createdAt', file_id: 'fileId', filename: 'filename', id: 'id',
      updated_at: 'updatedAt', user_session: 'userSession', virus: 'virus' },
    oggetti: { file: fkVerso('file_id', 'storage', 'files') },
  },
};

// Every tracked table in one form, by "schema.name": what the YAML is written from and what
// verifica_ruoli.cjs builds each role's schema from. Relationships carry the table they reach.
function tracciate() {
  const tutte = {};
  const verso = (using) => {
    if (typeof using.foreign_key_constraint_on === 'string') return null;
    const t = using.foreign_key_constraint_on
      ? using.foreign_key_constraint_on.table : using.manual_configuration.remote_table;
    return `${t.schema}.${t.name}`;
  };
  // The firm's foreign keys, by column, for the relationships declared on the key's own table.
  const FK = { cliente_id: 'vomar_clienti', cantiere_id: 'vomar_cantieri',
    responsabile_id: 'vomar_dipendenti', dipendente_id: 'vomar_dipendenti',
    subappaltatore_id: 'vomar_subappaltatori', preventivo_id: 'vomar_preventivi',
    giornale_id: 'vomar_giornale_lavori' };
  const relazioni = (elenco) => Object.fromEntries(Object.entries(elenco || {}).map(([n, u]) => [
    n, { using: u, verso: verso(u) || `public.${FK[u.foreign_key_constraint_on]}` }]));
  for (const [nome, t] of Object.entries(TABELLE)) {
    tutte[`public.${nome}`] = { schema: 'public', tabella: nome, nome, vista: Boolean(t.vista),
      colonne: t.colonne, nomiColonne: {}, permessi: t.permessi,
      oggetti: relazioni(t.oggetti), array: relazioni(t.array) };
  }
  for (const [chiave, t] of Object.entries(SERVIZIO)) {
    const [schema, tabella] = chiave.split('.');
    const conVerso = (elenco) => Object.fromEntries(Object.entries(elenco || {})
      .map(([n, r]) => [n, { using: r.using, verso: r.verso }]));
    tutte[chiave] = { schema, tabella, nome: t.nome, radici: t.radici,
      colonne: t.colonne || {}, nomiColonne: t.nomiColonne || {}, permessi: t.permessi || {},
      oggetti: conVerso(t.oggetti), array: conVerso(t.array) };
  }
  return tutte;
}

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

function metadatiTabella(d) {
  const m = { table: { name: d.tabella, schema: d.schema } };
  if (d.schema !== 'public') {
    const colonne = Object.keys(d.nomiColonne).sort();
    m.configuration = {
      column_config: Object.fromEntries(colonne.map((c) => [c, { custom_name: d.nomiColonne[c] }])),
      custom_column_names: Object.fromEntries(colonne.map((c) => [c, d.nomiColonne[c]])),
      custom_name: d.nome,
      custom_root_fields: d.radici,
    };
  }
  const relazioni = (elenco) => Object.entries(elenco).map(([n, r]) => ({ name: n, using: r.using }));
  if (Object.keys(d.oggetti).length) m.object_relationships = relazioni(d.oggetti);
  if (Object.keys(d.array).length) m.array_relationships = relazioni(d.array);
  const per = (tipo, costruisci) => {
    const voci = RUOLI.filter((r) => d.permessi[r] && d.permessi[r][tipo])
      .map((r) => ({ role: r, permission: costruisci(d.permessi[r]) }));
    if (voci.length) m[`${tipo}_permissions`] = voci;
  };
  per('insert', (p) => ({ check: p.controllo || {}, ...(p.imposta ? { set: p.imposta } : {}),
    columns: p.insert }));
  per('select', (p) => ({ columns: p.select, filter: p.filtro || {} }));
  per('update', (p) => ({ columns: p.update, filter: p.filtro || {}, check: null }));
  per('delete', (p) => ({ filter: p.filtro || {} }));
  return m;
}

// Every file of backend/nhost/metadata, by path relative to it, with its text.
function fileMetadati() {
  const file = {};
  const tabelle = [];
  for (const d of Object.values(tracciate())) {
    const f = `${d.schema}_${d.tabella}.yaml`;
    tabelle.push(f);
    file[`databases/default/tables/${f}`] = documentoYaml(metadatiTabella(d));
  }
  file['databases/default/tables/tables.yaml'] =
    documentoYaml(tabelle.sort().map((f) => `!include ${f}`));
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

module.exports = { TABELLE, SERVIZIO, FUNZIONI, RUOLI, UFFICIO, CAPOCANTIERE,
  DOCUMENTI_CAPOCANTIERE, DOCUMENTI_SOLO_TITOLARE, ARCHIVI, tracciate, fileMetadati };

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
