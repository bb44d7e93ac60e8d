/*
 * Defines the name that the QLabel#titoloCard rule in stile.cpp selects.
 */
#pragma once

inline const char* NOME_TITOLO = "titoloCard";
