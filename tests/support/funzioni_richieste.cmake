# The shared test main and the function names given on its command line, run on PROGRAMMA (a test
# executable with the classes TestNumerazione and TestUnitaMisura among others):
# cmake -DPROGRAMMA=... -P funzioni_richieste.cmake

# caso(<name> <FALLISCE|RIESCE> ARGOMENTI ... [CONTIENE regex ...] [MANCA regex ...])
function(caso nome esito)
    cmake_parse_arguments(ARG "" "" "ARGOMENTI;CONTIENE;MANCA" ${ARGN})
    execute_process(COMMAND ${PROGRAMMA} ${ARG_ARGOMENTI}
        RESULT_VARIABLE codice OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita TIMEOUT 120)
    set(problemi "")
    if(esito STREQUAL "FALLISCE" AND codice EQUAL 0)
        string(APPEND problemi "\n  è uscito con 0, doveva fallire")
    elseif(esito STREQUAL "RIESCE" AND NOT codice EQUAL 0)
        string(APPEND problemi "\n  è uscito con ${codice}, doveva riuscire")
    endif()
    foreach(regex IN LISTS ARG_CONTIENE)
        if(NOT uscita MATCHES "${regex}")
            string(APPEND problemi "\n  manca nell'uscita: ${regex}")
        endif()
    endforeach()
    foreach(regex IN LISTS ARG_MANCA)
        if(uscita MATCHES "${regex}")
            string(APPEND problemi "\n  non doveva comparire nell'uscita: ${regex}")
        endif()
    endforeach()
    if(problemi)
        message(SEND_ERROR "${nome} (${ARG_ARGOMENTI}):${problemi}\n--- uscita ---\n${uscita}")
    else()
        message(STATUS "${nome}: ok")
    endif()
endfunction()

# A name no class declares fails and says which, instead of running nothing and passing.
caso("funzione sconosciuta" FALLISCE
    ARGOMENTI nonEsiste
    CONTIENE "Funzione di test sconosciuta: 'nonEsiste'")
# Beside a real one, too: nothing runs.
caso("funzione sconosciuta accanto a una vera" FALLISCE
    ARGOMENTI prossimoNumero nonEsiste:riga
    CONTIENE "Funzione di test sconosciuta: 'nonEsiste'"
    MANCA "Start testing of")
# Functions of two classes of the same executable: each class runs its own, the others none.
caso("funzioni di due classi" RIESCE
    ARGOMENTI prossimoNumero ordineDellaScelta
    CONTIENE "PASS   : TestNumerazione::prossimoNumero" "PASS   : TestUnitaMisura::ordineDellaScelta"
    MANCA "Start testing of TestCalcolo" "TestUnitaMisura::etichette")
# A data row after the name, and an option with its value that is no function name.
caso("riga di dati e opzione con valore" RIESCE
    ARGOMENTI -maxwarnings 0 "prossimoNumero:elenco vuoto"
    CONTIENE "PASS   : TestNumerazione::prossimoNumero\\(elenco vuoto\\)"
    MANCA "anno nuovo riparte" "Start testing of TestUnitaMisura")
