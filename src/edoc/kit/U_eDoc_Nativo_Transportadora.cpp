// After the invoices of a load are sent: the carrier's e-mail listing the
// invoices that travel with its truck (queued, ten invoices a message, with
// each invoice's XML and DANFE), the hand-off of the loads to trip
// monitoring, and the load page's spreadsheet export.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

namespace {

void Texto(db::Query& q, std::initializer_list<const char*> linhas) {
    q.Close();
    q.SQL().Clear();
    for (const char* l : linhas)
        q.SQL().Add(l);
}

std::string Numero(double v) {
    return rtl::FloatToStr(v);
}

std::string Substitui(const std::string& texto, const char* marca, const std::string& valor) {
    return rtl::StringReplace(texto, marca, valor, rtl::rfReplaceAll | rtl::rfIgnoreCase);
}

// One message's invoices: the list text and the access keys.
struct TMensagemCarga {
    double romaneio = 0;
    double transportadora = 0;
    double empresa = 0;
    double primeiraNota = 0;
    int notas = 0;
    std::string lista;
    std::vector<std::string> chaves;
    bool temTexto = false;
    std::string assunto;
    std::string mensagem;
    rtl::Variant processo;
};

// The XML and DANFE of the message's invoices in the temporary folder,
// deleted with this object.
struct TArquivosCarga {
    std::vector<edoc::TAnexoFila> anexos;
    ~TArquivosCarga() {
        std::error_code ec;
        for (const edoc::TAnexoFila& a : anexos)
            std::filesystem::remove(a.caminho, ec);
    }
};

const char* const kFalhaEndereco =
    "Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário";

}  // namespace

void TF_eDoc_Nativo::enviarEmailsRomaneio() {
    if (!TabSheetRomaneio.TabVisible() || telaMDFeAtiva() || telaCTeAtiva() || telaNFSeAtiva())
        return;
    EnviarEmailTransportadora(*selecionarNFe());
    enviarArquivoExpedicao(*selecionarNFe());
}

void TF_eDoc_Nativo::EnviarEmailTransportadora(db::Dataset& query) {
    // Key 15: the authorised invoices just sent; their XML by access key.
    LimpaClausulaIn(15);
    std::map<std::string, std::string> xmlPorChave;
    for (query.First(); !query.Eof(); query.Next()) {
        if (query.FieldByName("SITUACAO").AsString() != "A")
            continue;
        InsereClausulaIn(15, query.FieldByName("ID_NOTA_FISCAL").AsFloat());
        xmlPorChave[query.FieldByName("CHAVE_ACESSO").AsString()] =
            query.FieldByName("ARQUIVO_NFE").AsString();
    }
    Texto(Q_Transportadora,
          {"SELECT /*9038*/ R.SEQUENCIAL_ROMANEIO, R.SEQUENCIAL_TRANSPORTADORA, T.ID_AUTO_TEXTO,",
           "       NS.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, NS.DATA_EMISSAO, NF.CHAVE_ACESSO,",
           "       NS.PESO_BRUTO, NS.VALOR_TOTAL, R.PLACA_VEICULO, T.RAZAO_SOCIAL,",
           "       NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA", "  FROM VELTA_VEN.ROMANEIO R",
           "  JOIN VELTA_VEN.TRANSPORTADORA T",
           "    ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
           "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
           "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
           " WHERE NVL(T.ENVIAR_EMAIL_TRANSPORTADORA, 0) = 1", "   AND R.SEQUENCIAL_ROMANEIO IN",
           "       (SELECT N2.SEQUENCIAL_ROMANEIO FROM VELTA_MAT.NOTA_SAIDA N2",
           "         WHERE N2.ID_NOTA_FISCAL IN",
           "               (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 15))",
           " ORDER BY R.SEQUENCIAL_ROMANEIO DESC, NS.NOTA_SAIDA, NF.ID_NOTA_FISCAL"});
    Texto(qryAutoTexto,
          {"SELECT /*9038*/ A.* FROM VELTA.AUTO_TEXTO A WHERE A.ID_AUTO_TEXTO = :ID_AUTO_TEXTO"});
    Texto(Q_DadosEmailTransp,
          {"SELECT /*9038*/ DISTINCT E.MAIL_FATURAMENTO_SAIDA REMETENTE, E.RAZAO_SOCIAL,",
           "       TRIM(EE.EMAIL) DESTINO", "  FROM VELTA_FIS.EMPRESA E",
           "  JOIN VELTA_VEN.TRANSPORTADORA T",
           "    ON T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA",
           "  JOIN VELTA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = T.ID_ENTIDADE",
           " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRIM(EE.EMAIL) IS NOT NULL",
           " ORDER BY 3"});
    Q_Transportadora.Open();
    if (Q_Transportadora.IsEmpty()) {
        Q_Transportadora.Close();
        return;
    }
    exibirLog("Enviando e-mail para Transportadora ...", kCorLogPadrao);

    TMensagemCarga m;
    auto inicia = [&] {
        m = TMensagemCarga();
        m.romaneio = Q_Transportadora.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        m.transportadora = Q_Transportadora.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat();
        m.empresa = Q_Transportadora.FieldByName("CODIGO_EMPRESA").AsFloat();
        m.primeiraNota = Q_Transportadora.FieldByName("ID_NOTA_FISCAL").AsFloat();
        qryAutoTexto.Close();
        qryAutoTexto.ParamByName("ID_AUTO_TEXTO")
            .SetValue(Q_Transportadora.FieldByName("ID_AUTO_TEXTO").Value());
        qryAutoTexto.Open();
        Q_DadosEmailTransp.Close();
        Q_DadosEmailTransp.ParamByName("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(m.transportadora);
        Q_DadosEmailTransp.ParamByName("CODIGO_EMPRESA").SetAsFloat(m.empresa);
        Q_DadosEmailTransp.Open();
        m.temTexto = !qryAutoTexto.IsEmpty();
        if (!m.temTexto)
            return;
        m.processo = qryAutoTexto.FieldByName("ID_PROCESSO_NOTIFICACAO").Value();
        const std::string empresa = Q_DadosEmailTransp.IsEmpty()
                                        ? std::string()
                                        : Q_DadosEmailTransp.FieldByName("RAZAO_SOCIAL").AsString();
        for (auto [destino, coluna] :
             {std::pair{&m.assunto, "ASSUNTO"}, {&m.mensagem, "MENSAGEM"}}) {
            std::string t = qryAutoTexto.FieldByName(coluna).AsString();
            t = Substitui(t, "<placa_veiculo>",
                          Q_Transportadora.FieldByName("PLACA_VEICULO").AsString());
            t = Substitui(t, "<sequencial_romaneio>", Numero(m.romaneio));
            t = Substitui(t, "<razao_social_empresa>", empresa);
            t = Substitui(t, "<razao_social_transportadora>",
                          Q_Transportadora.FieldByName("RAZAO_SOCIAL").AsString());
            *destino = t;
        }
    };
    auto fecha = [&](bool continua) {
        if (continua)
            m.lista += "CONTINUE...";
        m.mensagem = Substitui(m.mensagem, "<lista_dados_notas>", m.lista);
        const std::string transportadora = Numero(m.transportadora);
        if (!m.temTexto) {
            exibirLog("Texto de E-mail da Transportadora (" + transportadora + ") não configurado!",
                      kCorLogPadrao);
            return;
        }
        if (Q_DadosEmailTransp.IsEmpty()) {
            exibirLog("Nenhum e-mail da Transportadora (" + transportadora + ") configurado!",
                      kCorLogPadrao);
            return;
        }
        TArquivosCarga arquivos;
        bool arquivosProntos = true;
        try {
            std::string pasta = GetNomeDiretorioTemp();
            if (pasta.empty())
                throw rtl::Exception("Pasta temporária indisponível.");
            if (pasta.back() != '/')
                pasta += '/';
            for (const std::string& chave : m.chaves) {
                const auto xml = xmlPorChave.find(chave);
                if (xml == xmlPorChave.end() || !fiscalkit::IsValidAccessKey(chave))
                    continue;
                const std::string arquivoXml = pasta + chave + ".xml";
                const std::string arquivoPdf = pasta + chave + ".pdf";
                arquivos.anexos.push_back({arquivoXml, chave + ".xml"});
                if (!os::WriteNewFile(arquivoXml, xml->second))
                    throw rtl::Exception("Não foi possível gravar " + arquivoXml);
                if (Caminho_RTM.empty())
                    Caminho_RTM = spdNFe->DiretorioTemplates + "Danfe/retrato.rtm";
                arquivos.anexos.push_back({arquivoPdf, chave + ".pdf"});
                spdNFe->ExportarDanfe("1", xml->second, Caminho_RTM, 1, arquivoPdf, false);
            }
        } catch (const std::exception&) {
            arquivosProntos = false;
        }
        bool algum = false;
        for (Q_DadosEmailTransp.First(); !Q_DadosEmailTransp.Eof(); Q_DadosEmailTransp.Next()) {
            try {
                if (!arquivosProntos)
                    throw rtl::Exception(kFalhaEndereco);
                edoc::TNotificacaoFila n;
                n.idProcesso = m.processo;
                n.remetente = Q_DadosEmailTransp.FieldByName("REMETENTE").AsString();
                n.destinatario = Q_DadosEmailTransp.FieldByName("DESTINO").AsString();
                n.assunto = m.assunto;
                n.mensagem = m.mensagem;
                n.tabela = "VELTA_NFE.NOTA_FISCAL";
                n.chave = Numero(m.primeiraNota);
                n.codigoEmpresa = m.empresa;
                n.somenteData = true;
                edoc::gravarNotificacaoFila(framework::DataBase(), n, arquivos.anexos);
                algum = true;
            } catch (const rtl::EAbort&) {
                throw;
            } catch (const std::exception&) {
                exibirLog(kFalhaEndereco, kCorLogErro);
            }
        }
        if (algum)
            exibirLog("E-mail do Romaneio (" + Numero(m.romaneio) +
                          ") enviado para Transportadora (" + transportadora + ").",
                      kCorLogPadrao);
    };

    const std::string quebra = "\r\n";
    bool nova = true;
    for (Q_Transportadora.First(); !Q_Transportadora.Eof();) {
        if (nova) {
            inicia();
            nova = false;
        }
        const rtl::TDateTime emissao =
            Q_Transportadora.FieldByName("DATA_EMISSAO").IsNull()
                ? 0
                : Q_Transportadora.FieldByName("DATA_EMISSAO").AsDateTime();
        const std::string chave = Q_Transportadora.FieldByName("CHAVE_ACESSO").AsString();
        m.lista += "     Pedido: " + Q_Transportadora.FieldByName("SEQUENCIAL_PEDIDO").AsString() +
                   quebra + "     Nota: " + Q_Transportadora.FieldByName("NOTA_SAIDA").AsString() +
                   quebra + "     Data: " +
                   (emissao == 0 ? std::string() : rtl::FormatDateTime("dd/mm/yyyy", emissao)) +
                   quebra + "     Chave de Acesso: " + chave + quebra +
                   "     Peso Bruto: " + Q_Transportadora.FieldByName("PESO_BRUTO").AsString() +
                   " Kg " + quebra + "     Valor Total: R$ " +
                   Q_Transportadora.FieldByName("VALOR_TOTAL").AsString() + quebra + quebra;
        m.chaves.push_back(chave);
        ++m.notas;
        Q_Transportadora.Next();
        const bool fim = Q_Transportadora.Eof();
        const bool outraCarga =
            !fim && Q_Transportadora.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat() != m.romaneio;
        if (fim || outraCarga || m.notas == 10) {
            fecha(!fim && !outraCarga);
            nova = true;
        }
    }
    Q_Transportadora.Close();
    qryAutoTexto.Close();
    Q_DadosEmailTransp.Close();
    exibirLog("Envio de email para Transportadora finalizado.", kCorLogPadrao);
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
    // One trip-monitoring console per load, owned by this console and never
    // shown: its send handler runs as the button would, then its log and
    // its verdict are read back.
    auto envia = [this](double codigoEmpresa, double romaneio) {
        auto* tela = ui::Create<TF_IntegracaoMonitoramentoViagens>(this);
        tela->vCodigoEmpresa = static_cast<int>(codigoEmpresa);
        tela->vSequencialRomaneio = romaneio;
        tela->FormShow(this);
        tela->btn_EnviaClick(this);
        return EnvioViagemMonitoramento{tela->vViagemFaturada, tela->memoRetorno.Text()};
    };
    IntegrarMonitoramentoViagens(
        Q_RomaneioEnvioMonitoramentoViagem,
        [this](const std::string& texto, int cor) { exibirLog(texto, cor); },
        empresa == nullptr ? 0 : empresa->AsFloat(), envia);
}

// ---- the load page's export ----------------------------------------------------------

void TF_eDoc_Nativo::btnExportaRomaneioExcelClick(ui::Component* /*Sender*/) {
    if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty())
        ExportaGridExcel(cxGridRomaneio);
}
