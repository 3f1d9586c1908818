// The console's "Comprovantes" button: the receipt flow shared with the
// web-API console (edoc/common/ComprovantesConsoles).

#include "edoc/common/ComprovantesConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::btnComprovanteClick(Component* /*Sender*/) {
    try {
        ImprimirComprovantes(this, *selecionarNFe(), Q_NFeSelecionada, relacaoCanhotos());
    } catch (const rtl::EAbort&) {
        // Ends silently, as the dialog's own refusals do.
    }
}
