// The console's freight letters (the print flow shared with the web-API
// console, edoc/common/CartaFreteConsoles) and the inbound notes of the
// letters really printed.

#include <set>
#include <string>

#include "edoc/common/CartaFreteConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/freight/U_eDoc_Nativo_CartaFrete.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

using namespace velta;
using namespace velta::ui;

// Builds the letters' queries and report on first use and keeps them, so later calls work on the
// same object.
TCartaFrete& TF_eDoc_Nativo::cartaFrete() {
    if (!cartaFrete_)
        cartaFrete_ = std::make_shared<TCartaFrete>();
    return *cartaFrete_;
}

// Keys 5 and 6 select the letters to print, so both lists are emptied first; numbers left there by
// an earlier run would be picked up again.
void TF_eDoc_Nativo::imprimeCartaFrete(bool p_imprimir) {
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    habilitarBotoesEdoc(false, false);
    // Destroyed on every way out, exceptions included, so a failed print does not leave the
    // buttons disabled.
    struct Reabilita {
        TF_eDoc_Nativo& f;
        ~Reabilita() { f.habilitarBotoesEdoc(true, false); }
    } reabilita{*this};
    ImprimirCartasFrete(cartaFrete(), *selecionarCTe(), p_imprimir);
}

// Unlike imprimeCartaFrete, works on keys 5 and 6 as they stand.
void TF_eDoc_Nativo::reimprimirCartaFrete(bool p_imprimir) {
    ReimprimirCartasFrete(cartaFrete(), p_imprimir);
}

void TF_eDoc_Nativo::registrarImpressaoCartaFrete(double carta) {
    RegistrarEmissaoCartaFrete(carta);
}

void TF_eDoc_Nativo::geraNotaEntradaCartaFrete() {
    // Tests the pointer because calling cartaFrete() would build a report just to find no letters.
    if (cartaFrete_)
        GerarNotasEntradaCartasFrete(*cartaFrete_);
}
