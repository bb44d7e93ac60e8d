'use strict';
// Each role's GraphQL schema as the engine builds it from backend/nhost/metadata, and every document
// that the role's screens send validated against it with graphql-js. Also checks that the files
// in backend/nhost/metadata are the ones metadati_backend.cjs writes, and shows once that a document
// selecting a column the role may not read is refused.
// Usage: node verifica_ruoli.cjs <stampa_documenti> <backend/nhost/metadata>

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

let graphql;
try {
  graphql = require('graphql');
} catch (errore) {
  console.error('Manca il pacchetto npm "graphql": esegui npm ci --prefix tools/graphql');
  process.exit(2);
}
const { buildSchema, parse, validate, printSchema } = graphql;
const meta = require('./metadati_backend.cjs');

const [stampa, cartella] = process.argv.slice(2);
if (!stampa || !cartella) {
  console.error('Uso: node verifica_ruoli.cjs <stampa_documenti> <backend/nhost/metadata>');
  process.exit(2);
}
const problemi = [];

// 1. The metadata on disk is the description's.
const attesi = meta.fileMetadati();
for (const [relativo, testo] of Object.entries(attesi)) {
  const file = path.join(cartella, relativo);
  if (!fs.existsSync(file) || fs.readFileSync(file, 'utf8') !== testo) {
    problemi.push(`${relativo}: diverso da metadati_backend.cjs (node metadati_backend.cjs ` +
      '--scrivi backend/nhost/metadata)');
  }
}

// The program chooses every new record's id: a role that inserts must be able to send it.
// (The service's own tables are written by the services; the storage service sends the id too.)
for (const [nome, t] of Object.entries(meta.TABELLE)) {
  for (const [ruolo, p] of Object.entries(t.permessi)) {
    if (p.insert && !p.insert.includes('id')) problemi.push(`${ruolo}: ${nome} senza id nell'inserimento`);
  }
}

// 2. The schema of one role, in the engine's naming: a table of the hosted service goes by its
// custom names (users, displayName), a firm's table by its own.
const SCALARI = { text: 'String', uuid: 'uuid', numeric: 'numeric', date: 'date',
  boolean: 'Boolean', integer: 'Int', 'timestamp with time zone': 'timestamptz', jsonb: 'jsonb' };
const TRACCIATE = meta.tracciate();

function radici(d) {
  if (d.radici) return d.radici;
  return { select: d.nome, select_by_pk: `${d.nome}_by_pk`, insert_one: `insert_${d.nome}_one`,
    update_by_pk: `update_${d.nome}_by_pk`, delete_by_pk: `delete_${d.nome}_by_pk` };
}

function schemaDelRuolo(ruolo) {
  const leggibili = Object.fromEntries(Object.entries(TRACCIATE)
    .filter(([, d]) => d.permessi[ruolo] && d.permessi[ruolo].select));
  const sdl = [];
  const confronti = new Set();
  const query = [];
  const mutation = [];
  const argomentiElenco = (n) => `distinct_on: [${n}_select_column!], limit: Int, offset: Int, ` +
    `order_by: [${n}_order_by!], where: ${n}_bool_exp`;

  for (const d of Object.values(leggibili)) {
    const p = d.permessi[ruolo];
    const nome = d.nome;
    const campo = (c) => d.nomiColonne[c] || c;
    const tipo = (c) => SCALARI[d.colonne[c]];
    const campi = p.select.map((c) => `  ${campo(c)}: ${tipo(c)}`);
    const esp = p.select.map((c) => {
      confronti.add(tipo(c));
      return `  ${campo(c)}: ${tipo(c)}_comparison_exp`;
    });
    const ordini = p.select.map((c) => `  ${campo(c)}: order_by`);
    for (const [n, r] of Object.entries(d.oggetti)) {
      const dest = leggibili[r.verso];
      if (!dest) continue;
      campi.push(`  ${n}: ${dest.nome}`);
      esp.push(`  ${n}: ${dest.nome}_bool_exp`);
      ordini.push(`  ${n}: ${dest.nome}_order_by`);
    }
    for (const [n, r] of Object.entries(d.array)) {
      const dest = leggibili[r.verso];
      if (!dest) continue;
      campi.push(`  ${n}(${argomentiElenco(dest.nome)}): [${dest.nome}!]!`);
      esp.push(`  ${n}: ${dest.nome}_bool_exp`);
    }
    sdl.push(`type ${nome} {\n${campi.join('\n')}\n}`);
    sdl.push(`input ${nome}_bool_exp {\n  _and: [${nome}_bool_exp!]\n  _not: ${nome}_bool_exp\n` +
      `  _or: [${nome}_bool_exp!]\n${esp.join('\n')}\n}`);
    sdl.push(`input ${nome}_order_by {\n${ordini.join('\n')}\n}`);
    sdl.push(`enum ${nome}_select_column {\n${p.select.map((c) => `  ${campo(c)}`).join('\n')}\n}`);
    const r = radici(d);
    query.push(`  ${r.select}(${argomentiElenco(nome)}): [${nome}!]!`);
    if (!d.vista) {
      query.push(`  ${r.select_by_pk}(id: uuid!): ${nome}`);
      if (p.insert) {
        sdl.push(`input ${nome}_insert_input {\n` +
          p.insert.map((c) => `  ${campo(c)}: ${tipo(c)}`).join('\n') + '\n}');
        mutation.push(`  ${r.insert_one}(object: ${nome}_insert_input!): ${nome}`);
      }
      if (p.update) {
        sdl.push(`input ${nome}_set_input {\n` +
          p.update.map((c) => `  ${campo(c)}: ${tipo(c)}`).join('\n') + '\n}');
        sdl.push(`input ${nome}_pk_columns_input {\n  id: uuid!\n}`);
        mutation.push(`  ${r.update_by_pk}(pk_columns: ${nome}_pk_columns_input!, ` +
          `_set: ${nome}_set_input): ${nome}`);
      }
      if (p.delete) mutation.push(`  ${r.delete_by_pk}(id: uuid!): ${nome}`);
    }
  }
  for (const [nome, f] of Object.entries(meta.FUNZIONI)) {
    if (!f.ruoli.includes(ruolo) || !leggibili[`public.${f.restituisce}`]) continue;
    sdl.push(`input ${nome}_args {\n` + Object.entries(f.argomenti)
      .map(([a, tipo]) => `  ${a}: ${SCALARI[tipo]}`).join('\n') + '\n}');
    mutation.push(`  ${nome}(args: ${nome}_args!, ${argomentiElenco(f.restituisce)}): ` +
      `${f.restituisce}`);
  }
  for (const s of confronti) {
    const lista = `[${s}!]`;
    sdl.push(`input ${s}_comparison_exp {\n  _eq: ${s}\n  _gt: ${s}\n  _gte: ${s}\n` +
      `  _in: ${lista}\n  _is_null: Boolean\n  _lt: ${s}\n  _lte: ${s}\n  _neq: ${s}\n` +
      `  _nin: ${lista}\n}`);
  }
  sdl.push('scalar uuid\nscalar numeric\nscalar date\nscalar timestamptz\nscalar jsonb');
  sdl.push('enum order_by {\n  asc\n  asc_nulls_first\n  asc_nulls_last\n  desc\n' +
    '  desc_nulls_first\n  desc_nulls_last\n}');
  sdl.push(`type query_root {\n${query.join('\n')}\n}`);
  if (mutation.length) sdl.push(`type mutation_root {\n${mutation.join('\n')}\n}`);
  sdl.push(`schema {\n  query: query_root\n${mutation.length ? '  mutation: mutation_root\n' : ''}}`);
  return buildSchema(sdl.join('\n\n'));
}

// 3. Every document of each role's screens.
const documenti = JSON.parse(execFileSync(stampa, { encoding: 'utf8' }));
const perNome = new Map(documenti.map((d) => [d.nome, d.documento]));
for (const nome of meta.DOCUMENTI_CAPOCANTIERE) {
  if (!perNome.has(nome)) problemi.push(`capocantiere: il documento ${nome} non esiste più`);
}
for (const nome of meta.DOCUMENTI_SOLO_TITOLARE) {
  if (!perNome.has(nome)) problemi.push(`titolare: il documento ${nome} non esiste più`);
}
const inviati = {
  titolare: [...perNome.keys()],
  impiegato: [...perNome.keys()].filter((n) => !meta.DOCUMENTI_SOLO_TITOLARE.includes(n)),
  capocantiere: meta.DOCUMENTI_CAPOCANTIERE.filter((n) => perNome.has(n)),
};

const schemi = {};
for (const ruolo of meta.RUOLI) {
  try {
    schemi[ruolo] = schemaDelRuolo(ruolo);
  } catch (errore) {
    problemi.push(`${ruolo}: schema non valido: ${errore.message}`);
    continue;
  }
  for (const nome of inviati[ruolo]) {
    const errori = validate(schemi[ruolo], parse(perNome.get(nome)));
    for (const e of errori) problemi.push(`${ruolo}/${nome}: ${e.message}`);
  }
  console.log(`${ruolo}: ${inviati[ruolo].length} documenti validi`);
}

// 4. The check refuses what it should: the foreman may not read a quote's discount, nor send
// a quote's document of the office.
if (schemi.capocantiere) {
  const prove = [
    ['query Prova { vomar_preventivi { id sconto_percentuale } }', 'sconto_percentuale'],
    [perNome.get('DettaglioPreventivo'), 'voci'],
    [perNome.get('CreaCantiere'), 'insert_vomar_cantieri_one'],
  ];
  for (const [documento, parola] of prove) {
    const errori = validate(schemi.capocantiere, parse(documento));
    if (!errori.some((e) => e.message.includes(parola))) {
      problemi.push(`capocantiere: un documento con ${parola} doveva essere rifiutato`);
    } else {
      console.log(`capocantiere: rifiutato come atteso: ${errori[0].message}`);
    }
  }
}

// The owner's documents are refused to the other two roles: only he changes the firm's data.
for (const ruolo of ['impiegato', meta.CAPOCANTIERE]) {
  if (!schemi[ruolo]) continue;
  for (const nome of meta.DOCUMENTI_SOLO_TITOLARE) {
    if (!perNome.has(nome)) continue;
    const errori = validate(schemi[ruolo], parse(perNome.get(nome)));
    if (errori.length === 0) {
      problemi.push(`${ruolo}: il documento ${nome} doveva essere rifiutato`);
    } else {
      console.log(`${ruolo}: ${nome} rifiutato come atteso: ${errori[0].message}`);
    }
  }
}

// 5. What a token reaches whatever document it sends. The foreman reads no quote, no contract,
// no site amount, no hourly cost and no history; his quote read (the dashboard's, shared by every
// role) keeps its shape with a filter on the key, which is never null, so it matches no row.
if (schemi.capocantiere) {
  const testo = printSchema(schemi.capocantiere);
  for (const parola of ['importo_contrattuale', 'costo_orario', 'vomar_contratti',
    'imponibile_preventivo', 'vomar_cronologia']) {
    if (new RegExp(`\\b${parola}\\b`).test(testo)) {
      problemi.push(`capocantiere: lo schema contiene ${parola}`);
    }
  }
  for (const [tabella, chiave] of [['vomar_preventivi', 'id'],
    ['vomar_preventivo_totali', 'preventivo_id']]) {
    const filtro = meta.TABELLE[tabella].permessi[meta.CAPOCANTIERE].filtro;
    if (JSON.stringify(filtro) !== JSON.stringify({ [chiave]: { _is_null: true } })) {
      problemi.push(`capocantiere: il filtro di ${tabella} non esclude ogni riga: ` +
        JSON.stringify(filtro));
    }
  }
  console.log('capocantiere: niente importi, contratti né cronologia; nessun preventivo letto');
}
// The history is the owner's; no role changes or deletes a stored file's record; every role reads
// the name of the account that made a change.
for (const [ruolo, schema] of Object.entries(schemi)) {
  const testo = printSchema(schema);
  if (/\bvomar_cronologia\b/.test(testo) !== (ruolo === 'titolare')) {
    problemi.push(`${ruolo}: la cronologia va letta dal solo titolare`);
  }
  for (const campo of ['updateFile', 'deleteFile']) {
    if (new RegExp(`\\b${campo}\\b`).test(testo)) problemi.push(`${ruolo}: lo schema offre ${campo}`);
  }
  const autore = validate(schema, parse('query P { vomar_documenti { modificato_il ' +
    'autore_modifica { displayName } } }'));
  for (const e of autore) problemi.push(`${ruolo}: ${e.message}`);
}

// The owner's read of a quote's history, in the form his screens send it.
if (schemi.titolare) {
  const cronologia = `query CronologiaPreventivo($id: uuid!) {
    vomar_cronologia(where: {_or: [{riga_id: {_eq: $id}}, {padre_id: {_eq: $id}}]},
                     order_by: [{quando: desc}, {id: desc}]) {
      id tabella riga_id operazione prima dopo ruolo quando utente { displayName }
    }
  }`;
  for (const e of validate(schemi.titolare, parse(cronologia))) {
    problemi.push(`titolare/CronologiaPreventivo: ${e.message}`);
  }
}

if (process.argv.includes('--stampa-schemi')) {
  for (const [ruolo, s] of Object.entries(schemi)) console.log(`# ${ruolo}\n${printSchema(s)}`);
}

if (problemi.length) {
  console.error(problemi.join('\n'));
  process.exit(1);
}
