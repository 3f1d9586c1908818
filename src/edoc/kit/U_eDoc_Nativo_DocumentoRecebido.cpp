// A received document on the kit console, opened by the inbound-invoice
// screen on the imported note of an invoice (the DF-e page): "Exporta" saves
// the register's XML as stored; "Preview" and "Imprime" make the DANFE of a
// closed invoice's NF-e from the register's XML with the kit and open it, or
// have the document server show or print a CT-e's DACTE.

#include "edoc/common/DocumentoRecebido.h"
#include "edoc/common/ImpressaoConsoles.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/KeyLists.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::gerenciarNotaDestinada() {
    RichProgresso.Clear();
    db::Query& nota = Q_NotasDestinadas;
    const std::string chave = rtl::Trim(nota.FieldByName("CHAVE_ACESSO_NFE").AsString());
    const edoc::LogRecebido log = [this](const std::string& texto, int cor) {
        exibirLog(texto, cor);
    };
    if (vTipo == "Exportar") {
        edoc::ExportaXmlRecebido(this, Q_XMLMDeExportados, chave, log);
        return;
    }
    const std::string especie = rtl::UpperCase(rtl::Trim(nota.FieldByName("ESPECIE").AsString()));
    if (!fiscalkit::IsValidAccessKey(chave))
        throw rtl::Exception("Chave de acesso inválida: " + chave);
    const std::string numero = nota.FieldByName("NUMERO_DOCUMENTO").AsString();
    if (especie == "CTE") {
        exibirLog("Buscando documento eletrônico...", kCorLogPadrao);
        exibirLog("Realizando download da CT-e " + numero + " ...", kCorLogPadrao);
        if (!IdHTTP1)
            throw rtl::Exception("Atenção! Host não configurado!");
        edoc::DocumentoRecebidoServidor(*IdHTTP1, vTipo, false, chave, "", log);
        return;
    }
    if (especie != "NFE")
        return;
    LimpaClausulaIn(5);
    struct Reabilita {
        TF_eDoc_Nativo& f;
        ~Reabilita() { f.habilitarBotoesEdoc(true, false); }
    } reabilita{*this};
    habilitarBotoesEdoc(false, false);
    Q_XMLMDeExportados.Close();
    Q_XMLMDeExportados.ParamByName("CHAVE").SetAsString(chave);
    Q_XMLMDeExportados.Open();
    if (Q_XMLMDeExportados.IsEmpty()) {
        MessageDlg("Nenhum Documento Selecionado para ser Impresso!", MsgDlgType::mtWarning, mbOK);
        return;
    }
    exibirLog("Buscando documentos eletrônicos...", kCorLogPadrao);
    sDanfes.clear();
    try {
        if (nota.FieldByName("SITUACAO_NOTA").AsString() == "Fechada" && !telaNFSeAtiva()) {
            exibirLog("Realizando download da NF-e " + numero + " ...", kCorLogPadrao);
            const std::string pdf = GetNomeDiretorioTemp() + chave + ".pdf";
            spdNFe->ExportarDanfe("1", Q_XMLMDeExportados.FieldByName("ARQUIVO_XML").AsString(),
                                  modeloDanfe(), 1, pdf);
            sDanfes.push_back(pdf);
        }
        if (!sDanfes.empty()) {
            AbrePdf(mesclarPdfs("Danfe"), [this] {
                exibirLog("Donwload realizado com sucesso, abrindo arquivo ...", kCorLogPadrao);
            });
        }
    } catch (const std::exception& e) {
        // The failure is told in the log; the action ends there.
        exibirLog(e.what(), kCorLogErro);
    }
}
