/*
 * Turns a routine name into a call on a function exported by the library itself. ImprimePorNome
 * picks the argument form its site uses, and ExecutaRotinaPorNome fetches the address and checks
 * that form against the routine table before casting the raw address to a function type. A failed
 * lookup or check raises ErroCarregandoDll, which ImprimePorNome turns into the site's message and
 * false.
 */
#include "framework/global/PrintByName.h"

#include "framework/global/Lookups.h"
#include "framework/global/OwnModule.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace {

// Finds the routine and checks that it takes the arguments of `form`.
void* RoutineOfForm(std::string_view nome, TArgumentosImpressao forma) {
    void* address = EnderecoRotinaExportada(nome);
    // A name missing from the table yields an empty optional, which differs from every form, so an
    // exported function that is not a listed print routine is refused too. The check has to come
    // before any cast, because calling through a mismatched function type is undefined behaviour.
    if (ArgumentosRotinaImpressao(nome) != forma)
        throw ErroCarregandoDll();
    return address;
}

TArgumentosImpressao FormOfSite(TLocalImpressao local) {
    switch (local) {
        case TLocalImpressao::BoletoBanco:
            return TArgumentosImpressao::ConsultaBoletoEImpressora;
        case TLocalImpressao::NotaEntrada:
            return TArgumentosImpressao::NotaEntrada;
        case TLocalImpressao::ExportacaoPedido:
            return TArgumentosImpressao::ConsultaPedido;
        // Covers NotaSaida, Duplicata, CertificadoSanitario, GuiaTransito and Conhecimento. A site
        // added to the enum lands here too unless it gets its own case.
        default:
            return TArgumentosImpressao::ReferenciaFormulario;
    }
}

void ErrorBox(const std::string& text) {
    velta::ui::MessageDlg(text, velta::ui::MsgDlgType::mtError, velta::ui::mbOK);
}

}  // namespace

void* EnderecoRotinaExportada(std::string_view nome) {
    if (nome.empty())
        throw ErroCarregandoDll();
    // This reference is dropped on return, but the address remains usable while the library stays
    // loaded, and this very code runs from it.
    const velta::framework::OwnModule module;
    if (!module.Loaded())
        throw ErroCarregandoDll();
    void* address = module.Find(std::string(nome));
    if (address == nullptr)
        throw ErroCarregandoDll();
    return address;
}

void ExecutaRotinaPorNome(std::string_view nome, TArgumentosImpressao forma, void* primeiro,
                          void* segundo) {
    void* address = RoutineOfForm(nome, forma);
    switch (forma) {
        case TArgumentosImpressao::ReferenciaFormulario:
        case TArgumentosImpressao::ConsultaPedido:
            reinterpret_cast<void (*)(void*)>(address)(primeiro);
            return;
        case TArgumentosImpressao::DonoEImpressora:
        case TArgumentosImpressao::FormularioEImpressora:
        case TArgumentosImpressao::ConsultaBoletoEImpressora:
            reinterpret_cast<void (*)(void*, void*)>(address)(primeiro, segundo);
            return;
        // The invoice number, a double, cannot travel through this overload, so the form ends in
        // the throw below; the overload with nota makes that call.
        case TArgumentosImpressao::NotaEntrada:
            break;
    }
    throw ErroCarregandoDll();
}

void ExecutaRotinaPorNome(std::string_view nome, void* formulario, void* impressora, double nota) {
    void* address = RoutineOfForm(nome, TArgumentosImpressao::NotaEntrada);
    reinterpret_cast<void (*)(void*, void*, double)>(address)(formulario, impressora, nota);
}

std::string NomeRotinaConfigurada(std::string_view coluna) {
    // Names are matched whole, so a blank around the configured text would make the lookup fail.
    return velta::rtl::Trim(velta::rtl::VarToStr(ValorConfiguracao(coluna)));
}

std::string NomeRotinaBoletoBanco(const velta::rtl::Variant& codigoBanco) {
    return velta::rtl::VarToStr(RetornaValorCampo("VELTA_FIN.BANCO", "PROCEDURE_IMPRIME_BOLETO",
                                                  "CODIGO_BANCO", "", codigoBanco));
}

void MostraErroImpressaoPorNome(TLocalImpressao local) {
    // There is no default here: a site without its own case would show nothing.
    switch (local) {
        case TLocalImpressao::NotaSaida:
            ErrorBox("Não foi possível executar a impressão da(s) nota(s)!");
            return;
        case TLocalImpressao::Duplicata:
            ErrorBox("Não foi possível executar a impressão da(s) duplicata(s)!");
            return;
        case TLocalImpressao::CertificadoSanitario:
            velta::ui::ShowMessage(
                "Não foi possível executar a impressão do(s) certificado(s) sanitário!");
            return;
        case TLocalImpressao::GuiaTransito:
            velta::ui::ShowMessage(
                "Não foi possível executar a impressão da(s) guia(s) de transito!");
            return;
        case TLocalImpressao::Conhecimento:
            velta::ui::ShowMessage(
                "Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes "
                "Rodoviário de Cargas!");
            return;
        case TLocalImpressao::NotaEntrada:
            ErrorBox("Não foi possível executar a impressão da nota!");
            return;
        case TLocalImpressao::BoletoBanco:
            velta::ui::MessageBox("Não foi possível executar a impressão de boletos do banco",
                                  "Erro na impressão", velta::ui::MB_ICONEXCLAMATION);
            return;
        case TLocalImpressao::ExportacaoPedido:
            ErrorBox("Não foi possível gerar os arquivos de Exportação de Pedido!");
            return;
    }
}

bool ImprimePorNome(TLocalImpressao local, std::string_view nome, void* primeiro, void* segundo) {
    try {
        // An ErroCarregandoDll thrown by the routine itself is caught below as well and ends in
        // the same message.
        ExecutaRotinaPorNome(nome, FormOfSite(local), primeiro, segundo);
        return true;
    } catch (const ErroCarregandoDll&) {
        MostraErroImpressaoPorNome(local);
        return false;
    }
}

bool ImprimePorNome(TLocalImpressao local, std::string_view nome, void* formulario,
                    void* impressora, double nota) {
    try {
        // Thrown inside the try, so a site of another form gets its message and false just like a
        // failed lookup. Duplicata, for example, maps to ReferenciaFormulario and stops here.
        if (FormOfSite(local) != TArgumentosImpressao::NotaEntrada)
            throw ErroCarregandoDll();
        ExecutaRotinaPorNome(nome, formulario, impressora, nota);
        return true;
    } catch (const ErroCarregandoDll&) {
        MostraErroImpressaoPorNome(local);
        return false;
    }
}
