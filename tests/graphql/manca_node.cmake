message(FATAL_ERROR
    "node non trovato: installa nodejs e npm (scripts/installa-dipendenze.sh), poi "
    "npm ci --prefix tools/graphql, e riconfigura.")
