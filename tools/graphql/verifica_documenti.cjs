'use strict';
// Checks the GraphQL documents that tests/graphql/stampa_documenti prints: each one parses,
// holds one named operation whose name is the one the program declared, uses exactly the
// variables it declares, and no two documents share a name.
// Usage: node verifica_documenti.cjs <path of stampa_documenti>

const { execFileSync } = require('node:child_process');

let graphql;
try {
  graphql = require('graphql');
} catch (errore) {
  console.error('Manca il pacchetto npm "graphql": esegui npm ci --prefix tools/graphql');
  process.exit(2);
}
const { parse, visit, Kind } = graphql;

const stampa = process.argv[2];
if (!stampa) {
  console.error('Uso: node verifica_documenti.cjs <eseguibile stampa_documenti>');
  process.exit(2);
}

const documenti = JSON.parse(execFileSync(stampa, { encoding: 'utf8' }));
const problemi = [];
const nomiVisti = new Map();

function elenco(insieme) {
  return [...insieme].sort().join(', ') || '(nessuna)';
}

for (const { modulo, nome, documento } of documenti) {
  const dove = `${modulo}/${nome}`;
  if (nomiVisti.has(nome)) {
    problemi.push(`${dove}: nome già usato in ${nomiVisti.get(nome)}`);
  }
  nomiVisti.set(nome, modulo);

  let albero;
  try {
    albero = parse(documento);
  } catch (errore) {
    problemi.push(`${dove}: non è GraphQL valido: ${errore.message}`);
    continue;
  }

  const operazioni = albero.definitions.filter((d) => d.kind === Kind.OPERATION_DEFINITION);
  if (albero.definitions.length !== 1 || operazioni.length !== 1) {
    problemi.push(`${dove}: deve contenere una sola operazione e nient'altro`);
    continue;
  }
  const [operazione] = operazioni;
  const nomeNelTesto = operazione.name ? operazione.name.value : '(anonima)';
  if (nomeNelTesto !== nome) {
    problemi.push(`${dove}: il documento si chiama ${nomeNelTesto}`);
  }

  const dichiarate = operazione.variableDefinitions.map((v) => v.variable.name.value);
  const dichiarateInsieme = new Set(dichiarate);
  if (dichiarateInsieme.size !== dichiarate.length) {
    problemi.push(`${dove}: variabile dichiarata due volte (${dichiarate.join(', ')})`);
  }
  const usate = new Set();
  visit(operazione, {
    // The declarations themselves are not uses.
    VariableDefinition: () => false,
    Variable: (nodo) => {
      usate.add(nodo.name.value);
    },
  });
  const nonUsate = [...dichiarateInsieme].filter((v) => !usate.has(v));
  const nonDichiarate = [...usate].filter((v) => !dichiarateInsieme.has(v));
  if (nonUsate.length > 0 || nonDichiarate.length > 0) {
    problemi.push(
      `${dove}: dichiarate ${elenco(dichiarateInsieme)}, usate ${elenco(usate)}`,
    );
  }
}

if (documenti.length === 0) {
  problemi.push('nessun documento ricevuto da stampa_documenti');
}

if (problemi.length > 0) {
  for (const problema of problemi) console.error(problema);
  console.error(`${problemi.length} problemi in ${documenti.length} documenti`);
  process.exit(1);
}
console.log(`${documenti.length} documenti GraphQL validi, con le variabili che usano`);
