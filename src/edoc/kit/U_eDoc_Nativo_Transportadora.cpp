// After the invoices of a load are sent: the carrier's e-mail listing the
// invoices that travel with its truck (queued by the routine both consoles
// share, ten invoices a message, here with each invoice's XML and DANFE),
// the hand-off of the loads to trip monitoring, and the load page's
// spreadsheet export.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "edoc/common/EmailTransportadora.h"
#include "edoc/common/IntegracoesRomaneio.h"
#include "edoc/expedition/ExpedicaoNotificacao.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

void TF_eDoc_Nativo::enviarEmailsRomaneio() {
    if (!TabSheetRomaneio.TabVisible() || telaMDFeAtiva() || telaCTeAtiva() || telaNFSeAtiva())
        return;
    EnviarEmailTransportadora(*selecionarNFe());
    enviarArquivoExpedicao(*selecionarNFe());
}

void TF_eDoc_Nativo::EnviarEmailTransportadora(db::Dataset& query) {
    // The XML of the authorised invoices by access key, each message's
    // invoices attached with their DANFE.
    std::map<std::string, std::string> xmlPorChave;
    for (query.First(); !query.Eof(); query.Next())
        if (query.FieldByName("SITUACAO").AsString() == "A")
            xmlPorChave[query.FieldByName("CHAVE_ACESSO").AsString()] =
                query.FieldByName("ARQUIVO_NFE").AsString();
    ConsultasTransportadora c{Q_Transportadora, qryAutoTexto, Q_DadosEmailTransp,
                              [this](const std::string& texto, int cor) { exibirLog(texto, cor); }};
    ::EnviarEmailTransportadora(
        c, query,
        [this, &xmlPorChave](const std::vector<std::string>& chaves,
                             std::vector<edoc::TAnexoFila>& anexos) {
            std::string pasta = GetNomeDiretorioTemp();
            if (pasta.empty())
                throw rtl::Exception("Pasta temporária indisponível.");
            if (pasta.back() != '/')
                pasta += '/';
            for (const std::string& chave : chaves) {
                const auto xml = xmlPorChave.find(chave);
                if (xml == xmlPorChave.end() || !fiscalkit::IsValidAccessKey(chave))
                    continue;
                const std::string arquivoXml = pasta + chave + ".xml";
                const std::string arquivoPdf = pasta + chave + ".pdf";
                anexos.push_back({arquivoXml, chave + ".xml"});
                if (!os::WriteNewFile(arquivoXml, xml->second))
                    throw rtl::Exception("Não foi possível gravar " + arquivoXml);
                if (Caminho_RTM.empty())
                    Caminho_RTM = spdNFe->DiretorioTemplates + "Danfe/retrato.rtm";
                anexos.push_back({arquivoPdf, chave + ".pdf"});
                spdNFe->ExportarDanfe("1", xml->second, Caminho_RTM, 1, arquivoPdf, false);
            }
        });
}

// ---- trip monitoring -------------------------------------------------------------

void TF_eDoc_Nativo::integrarMonitoramentoAposEnvio() {
    db::Query* lista = listaDocumentosAtiva();
    db::Field* empresa = lista == nullptr ? nullptr : lista->FindField("CODIGO_EMPRESA");
    if (empresa != nullptr && LayoutIntegracaoMonitoramento(empresa->AsFloat()) == "T")
        integrarMonitoramentoViagens();
}

void TF_eDoc_Nativo::integrarMonitoramentoViagens() {
    db::Query* lista = listaDocumentosAtiva();
    db::Field* empresa = lista == nullptr ? nullptr : lista->FindField("CODIGO_EMPRESA");
    IntegrarMonitoramentoViagens(
        Q_RomaneioEnvioMonitoramentoViagem,
        [this](const std::string& texto, int cor) { exibirLog(texto, cor); },
        empresa == nullptr ? 0 : empresa->AsFloat(), ConsoleMonitoramentoViagens(this));
}

// ---- the load page's export ----------------------------------------------------------

void TF_eDoc_Nativo::btnExportaRomaneioExcelClick(ui::Component* /*Sender*/) {
    if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty())
        ExportaGridExcel(cxGridRomaneio);
}
