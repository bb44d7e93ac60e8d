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
for (const [nome, t] of Object.entries(meta.TABELLE)) {
  for (const [ruolo, p] of Object.entries(t.permessi)) {
    if (p.insert && !p.insert.includes('id')) problemi.push(`${ruolo}: ${nome} senza id nell'inserimento`);
  }
}

// 2. The schema of one role, in the engine's naming.
const SCALARI = { text: 'String', uuid: 'uuid', numeric: 'numeric', date: 'date',
  boolean: 'Boolean', integer: 'Int' };

function remoto(using) {
  if (typeof using.foreign_key_constraint_on === 'string') return null;
  if (using.foreign_key_constraint_on) return using.foreign_key_constraint_on.table.name;
  return using.manual_configuration.remote_table.name;
}

function schemaDelRuolo(ruolo) {
  const leggibili = Object.fromEntries(Object.entries(meta.TABELLE)
    .filter(([, t]) => t.permessi[ruolo] && t.permessi[ruolo].select));
  const sdl = [];
  const confronti = new Set();
  const query = [];
  const mutation = [];
  const oggettiDi = (t) => Object.entries(t.oggetti || {}).map(([n, u]) => {
    const fkLocale = u.foreign_key_constraint_on;
    let destinazione = remoto(u);
    if (destinazione === null) {
      // A foreign key on this table: the referenced table, found from the constraint's column.
      destinazione = { cliente_id: 'vomar_clienti', cantiere_id: 'vomar_cantieri',
        responsabile_id: 'vomar_dipendenti', dipendente_id: 'vomar_dipendenti',
        subappaltatore_id: 'vomar_subappaltatori', preventivo_id: 'vomar_preventivi',
        giornale_id: 'vomar_giornale_lavori' }[fkLocale];
    }
    return [n, destinazione];
  });
  const arrayDi = (t) => Object.entries(t.array || {}).map(([n, u]) => [n, remoto(u)]);
  const argomentiElenco = (n) => `distinct_on: [${n}_select_column!], limit: Int, offset: Int, ` +
    `order_by: [${n}_order_by!], where: ${n}_bool_exp`;

  for (const [nome, t] of Object.entries(leggibili)) {
    const p = t.permessi[ruolo];
    const campi = p.select.map((c) => `  ${c}: ${SCALARI[t.colonne[c]]}`);
    const esp = p.select.map((c) => {
      confronti.add(SCALARI[t.colonne[c]]);
      return `  ${c}: ${SCALARI[t.colonne[c]]}_comparison_exp`;
    });
    const ordini = p.select.map((c) => `  ${c}: order_by`);
    for (const [n, dest] of oggettiDi(t)) {
      if (!leggibili[dest]) continue;
      campi.push(`  ${n}: ${dest}`);
      esp.push(`  ${n}: ${dest}_bool_exp`);
      ordini.push(`  ${n}: ${dest}_order_by`);
    }
    for (const [n, dest] of arrayDi(t)) {
      if (!leggibili[dest]) continue;
      campi.push(`  ${n}(${argomentiElenco(dest)}): [${dest}!]!`);
      esp.push(`  ${n}: ${dest}_bool_exp`);
    }
    sdl.push(`type ${nome} {\n${campi.join('\n')}\n}`);
    sdl.push(`input ${nome}_bool_exp {\n  _and: [${nome}_bool_exp!]\n  _not: ${nome}_bool_exp\n` +
      `  _or: [${nome}_bool_exp!]\n${esp.join('\n')}\n}`);
    sdl.push(`input ${nome}_order_by {\n${ordini.join('\n')}\n}`);
    sdl.push(`enum ${nome}_select_column {\n${p.select.map((c) => `  ${c}`).join('\n')}\n}`);
    query.push(`  ${nome}(${argomentiElenco(nome)}): [${nome}!]!`);
    if (!t.vista) {
      query.push(`  ${nome}_by_pk(id: uuid!): ${nome}`);
      if (p.insert) {
        sdl.push(`input ${nome}_insert_input {\n` +
          p.insert.map((c) => `  ${c}: ${SCALARI[t.colonne[c]]}`).join('\n') + '\n}');
        mutation.push(`  insert_${nome}_one(object: ${nome}_insert_input!): ${nome}`);
      }
      if (p.update) {
        sdl.push(`input ${nome}_set_input {\n` +
          p.update.map((c) => `  ${c}: ${SCALARI[t.colonne[c]]}`).join('\n') + '\n}');
        sdl.push(`input ${nome}_pk_columns_input {\n  id: uuid!\n}`);
        mutation.push(`  update_${nome}_by_pk(pk_columns: ${nome}_pk_columns_input!, ` +
          `_set: ${nome}_set_input): ${nome}`);
      }
      if (p.delete) mutation.push(`  delete_${nome}_by_pk(id: uuid!): ${nome}`);
    }
  }
  for (const [nome, f] of Object.entries(meta.FUNZIONI)) {
    if (!f.ruoli.includes(ruolo) || !leggibili[f.restituisce]) continue;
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
  sdl.push('scalar uuid\nscalar numeric\nscalar date');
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

if (process.argv.includes('--stampa-schemi')) {
  for (const [ruolo, s] of Object.entries(schemi)) console.log(`# ${ruolo}\n${printSchema(s)}`);
}

if (problemi.length) {
  console.error(problemi.join('\n'));
  process.exit(1);
}
