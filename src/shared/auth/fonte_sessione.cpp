/*
 * Keeps the shared session source in a function-local static, which is null until one is set.
 */
#include "shared/auth/fonte_sessione.h"

namespace orvek {

namespace {

std::shared_ptr<FonteSessione>& slot()
{
    static std::shared_ptr<FonteSessione> fonte;
    return fonte;
}

} // namespace

void impostaFonteSessione(std::shared_ptr<FonteSessione> nuova)
{
    slot() = std::move(nuova);
}

std::shared_ptr<FonteSessione> fonteSessione()
{
    return slot();
}

} // namespace orvek
