#pragma once

#include "shared/lib/errore.h"

namespace orvek {

// The backend refused the e-mail and password themselves, not a busy, broken or unreachable
// service nor an account that cannot sign in: the sign-in page words this one failure on its own.
class CredenzialiRifiutate : public Errore {
public:
    using Errore::Errore;
};

} // namespace orvek
