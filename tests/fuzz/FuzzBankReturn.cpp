// Bank return files: each bank's rule set reading the lines of a return
// file (CNAB 240 and 400). Input: a selector byte for the bank, then the
// file's text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "boleto/engine/qzCobranca.h"
#include "boleto/engine/qzRegistroBancos.h"
#include "platform/rtl/StringList.h"

using namespace velta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    static const std::vector<std::string> bancos = BancosRegistrados();
    const std::string& nome = bancos[data[0] % bancos.size()];
    const std::string_view texto(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::Guard([&] {
        auto banco = CriarBanco(nome);
        if (!banco || !banco->Publica("LerRetorno"))
            return;
        rtl::TStringList linhas;
        linhas.SetText(texto);
        TqzCobranca cobranca;
        (void)banco->LerRetorno(cobranca, linhas);
        (void)cobranca.GerarRelatorio();
    });
    return 0;
}
