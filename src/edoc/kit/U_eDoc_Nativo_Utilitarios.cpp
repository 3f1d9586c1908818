// One-query lookups of the kit console (server date, companies and
// categories of coupons and invoices, intermediary CNPJs, the cattle
// purchase checks), the TX2 row writer of point-of-sale queries, the
// temporary folder, and the user's printing preferences with the printer
// chosen in the console.

#include "edoc/common/ControlesConsoles.h"
#include "edoc/common/CupomPDV.h"
#include "edoc/common/GuiaRecolhimento.h"
#include "edoc/common/PreferenciasUsuario.h"
#include "edoc/common/TX2NFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/U_ConexaoPDV.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/os/Folders.h"
#include "platform/os/IniFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The first column of the first row on a connection; Null when none.
rtl::Variant Valor(db::Database& base, const std::string& sql, const db::Params& p) {
    db::Statement s = base.Prepare(sql);
    s.Bind(p);
    rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant::Null();
    s.Reset();
    return v;
}

double Numero(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

db::Params Um(const char* nome, double chave) {
    db::Params p;
    p.CreateParam(nome).SetAsFloat(chave);
    return p;
}

}  // namespace

rtl::TDateTime TF_eDoc_Nativo::fDataServidor() {
    try {
        return ServerDate();
    } catch (const std::exception&) {
        throw rtl::Exception("Erro ao buscar a Data Servidor");
    }
}

rtl::TDateTime TF_eDoc_Nativo::ServerDate() {
    return Valor(ConexaoPDV(), "SELECT SYSDATE \"Data\" FROM DUAL", {}).AsDateTime();
}

std::string TF_eDoc_Nativo::GetNomeDiretorioTemp() {
    try {
        return os::TemporaryFolder();
    } catch (const std::exception&) {
        return {};
    }
}

double TF_eDoc_Nativo::empresaCupom(double idCupom) {
    return empresaDoCupom(idCupom);
}

double TF_eDoc_Nativo::empresaNotaFiscal(double idNota) {
    return EmpresaNotaFiscal(idNota);
}

double TF_eDoc_Nativo::categoriaCupom(double idCupom) {
    return Numero(
        Valor(ConexaoPDV(),
              "SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = :CUPOM",
              Um("CUPOM", idCupom)));
}

std::string TF_eDoc_Nativo::cnpjIntermediadorNota(double idNota) {
    return CnpjIntermediadorNota(idNota);
}

std::string TF_eDoc_Nativo::cnpjIntermediadorCategoriaCupom(double categoria) {
    return rtl::VarToStr(Valor(ConexaoPDV(),
                               "SELECT CNPJ_INTERMEDIADOR FROM VELTA_PDV.CATEGORIA_PEDIDO WHERE "
                               "SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA",
                               Um("CATEGORIA", categoria)));
}

bool TF_eDoc_Nativo::possuiGuiaRecolhimento(double idOrdemCompra, double codigoEmpresa) {
    return PossuiGuiaRecolhimento(idOrdemCompra, codigoEmpresa);
}

bool TF_eDoc_Nativo::apuracaoSIGSIFFechada(double idOrdemCompra) {
    return apuracaoSigSifFechada(idOrdemCompra);
}

void TF_eDoc_Nativo::incluirTagsTX2FD(rtl::TStringList& lista, db::Query& query) {
    CamposTX2(lista, query);
}

// ---- the user's printing preferences ---------------------------------------------

void TF_eDoc_Nativo::carregarPreferenciasUsuario() {
    vIdEntidadeUsuarioEdoc = AbrePreferenciasUsuario(Q_UsuarioPreferencias);
}

void TF_eDoc_Nativo::Q_UsuarioPreferenciasAfterInsert(db::Dataset& DataSet) {
    PreferenciaAposInserir(DataSet);
}

void TF_eDoc_Nativo::Q_UsuarioPreferenciasAfterPost(db::Dataset& DataSet) {
    (void)DataSet;
    PreferenciaAposGravar(Q_UsuarioPreferencias);
}

void TF_eDoc_Nativo::selecionarImpressoraEdoc() {
    cmbImpressoras.SetItemIndex(
        FNomeImpressora.empty() ? -1 : cmbImpressoras.Items().IndexOf(FNomeImpressora));
}

void TF_eDoc_Nativo::gravarImpressoraEdoc() {
    FNomeImpressora = cmbImpressoras.Text();
    const std::string pasta = GetNomeDiretorioTemp();
    if (pasta.empty())
        return;
    os::IniFile(pasta + "eDOC.ini", 0600).WriteString("NFe", "Printer", FNomeImpressora);
}

void TF_eDoc_Nativo::cmbImpressorasCloseUp(Component* Sender) {
    (void)Sender;
    gravarImpressoraEdoc();
}
