#include "app/avvio.h"

#if defined(ORVEK_CON_DEMO)
#include "app/installa_demo.h"
#endif

int main(int argc, char** argv)
{
#if defined(ORVEK_CON_DEMO)
    return orvek::app::avvia(argc, argv, orvek::app::caricaDemo);
#else
    // A production build carries no demonstration backend at all.
    return orvek::app::avvia(argc, argv, {});
#endif
}
