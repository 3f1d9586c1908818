// "Envia": the marked invoices built into one TX2 batch, converted, signed and
// sent by the kit; the batch receipt queried until SEFAZ has processed it;
// receipt numbers kept on the invoices; each protocol applied to its
// invoice, and the XML of an authorised one kept once its protocol was
// checked.

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "edoc/common/ChaveAutorizada.h"
#include "edoc/common/LogConsole.h"
#include "edoc/common/PreparoDoLote.h"
#include "edoc/common/SituacaoNFe.h"
#include "edoc/common/TX2NFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// One invoice of the batch as it was put into it.
struct NotaDoLote {
    int id = 0;
    std::string chave;
    std::string numero;
};

}  // namespace

void TF_eDoc_Nativo::btnEnviaClick(Component* /*Sender*/) {
    if (FIs_NFCe) {
        MessageDlg(
            "Atenção! Operação não permitida. O envio de documento NFC-e deve ser feito pelo PDV!",
            MsgDlgType::mtWarning, mbOK);
        return;
    }
    validarDataFaturamentoRomaneio();
    if (FSemControle) {
        MessageDlg(
            "Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem "
            "Controle.",
            MsgDlgType::mtWarning, mbOK);
        throw rtl::EAbort();
    }
    habilitarBotoesEdoc(false, false);
    vLoteNFeEnviado = false;
    try {
        if (telaMDFeAtiva())
            gerenciarEnvioMDFe(*selecionarMDFe());
        else if (telaCTeAtiva())
            gerenciarEnvioCTe(*selecionarCTe());
        else if (telaNFSeAtiva())
            enviarNFSe(*selecionarNFSe());
        else
            enviarNFe(*selecionarNFe());
    } catch (...) {
        habilitarBotoesEdoc(true, false);
        throw;
    }
    habilitarBotoesEdoc(true, false);
    if (vLoteNFeEnviado)
        enviarEmailsRomaneio();
}

void TF_eDoc_Nativo::enviarNFe(db::Query& Q_Notas) {
    if (!validarSelecaoNFe("E"))
        return;
    vLoteNFeEnviado = true;
    try {
        RichProgresso.Clear();
        const bool romaneio = TabSheetRomaneio.TabVisible();
        if (romaneio)
            supplierPayRevalidarPreAutorizacoes();
        TRetornoManager retorno;
        enviarLoteNFe(Q_Notas, retorno);
        if (romaneio) {
            // The card pre-authorisations of the invoices just authorised
            // (only invoices in typing are sent), before their capture.
            consultarVendasCartao();
            supplierPayEnviarFaturamento();
            supplierPaySolicitarBoletos();
            capturarVendasCartao();
        }
        exibirLog("", kCorLogPadrao);
        gerarBoletosAposEnvio(Q_Notas);
        // The pallet voucher of the selection's current (last) invoice.
        if (Q_Notas.Active() && !Q_Notas.IsEmpty()) {
            Q_Notas.Last();
            visualizarValePallet(Q_Notas.FieldByName("ID_NOTA_FISCAL").Value());
        }
        remarcarNotas(Q_Notas);
        if (utilizaSistemaMonitoramento)
            enviarXMLViagensMonitoramento();
        if (utilizaIntegracaoSafeTrace)
            enviarRomaneiosSafeTrace();
        integrarMonitoramentoAposEnvio();
    } catch (const std::exception& e) {
        remarcarNotas(Q_Notas);
        exibirLog("", kCorLogErro);
        exibirLog(e.what(), kCorLogErro);
    }
}

void TF_eDoc_Nativo::enviarLoteNFe(db::Query& Q_Notas, TRetornoManager& retorno) {
    if (TabSheetRomaneio.TabVisible() && Q_Romaneio.Active() && !Q_Romaneio.IsEmpty() &&
        remessaContaOrdemPendente(Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat())) {
        exibirLog(MensagemErroBanco(
                      "Não foi possível transmitir a nota. Para faturamentos do tipo Remessa por "
                      "Conta e Ordem é necessário informar a Chave de Acesso da Nota de Venda do "
                      "Adquirente no Fechamento do Romaneio e Fechar a Remessa."),
                  kCorLogErro);
        return;
    }
    if (TabSheetOrdemCompra.TabVisible()) {
        bool entrada = false, saida = false;
        for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next()) {
            const int tipo = Q_Notas.FieldByName("TIPO_DOCUMENTO").AsInteger();
            entrada = entrada || tipo == 0;
            saida = saida || tipo == 1;
        }
        Q_Notas.First();
        if (entrada && saida) {
            MessageDlg(
                "Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de "
                "Devolução!",
                MsgDlgType::mtError, mbOK);
            return;
        }
    }

    // The batch's lines take the log's country code read once.
    struct PaisDoLote {
        std::optional<std::string>& pais;
        const bool meu;
        ~PaisDoLote() {
            if (meu)
                pais.reset();
        }
    } paisDoLote{paisDoLog_, !paisDoLog_};
    if (paisDoLote.meu)
        paisDoLog_ = PaisDoLogConsole();
    exibirLog("Montando lote de envio NFe...", kCorLogPadrao);
    // The batch's items are read in two parts: the first invoices' now, the
    // others' once the kit has the first texts to convert. Each text still
    // checks that they are its own before it takes them.
    std::vector<int> notas;
    for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next())
        notas.push_back(Q_Notas.FieldByName("ID_NOTA_FISCAL").AsInteger());
    const std::size_t primeiras =
        std::min(notas.size(), static_cast<std::size_t>(std::max(1, FPrimeirasNotasDoLote)));
    construtorTX2NFe().lerItensDoLote(
        {notas.begin(), notas.begin() + static_cast<std::ptrdiff_t>(primeiras)}, opcoesTX2NFe());
    struct Esquece {
        TX2NFe& t;
        ~Esquece() { t.esquecerItensDoLote(); }
    } esquece{construtorTX2NFe()};
    std::vector<NotaDoLote> lote;
    std::string textoLote;
    // The kit converts and signs each text while the next ones are built.
    PreparoDoLote preparo([this](const std::string& tx2) {
        return spdNFe->AssinarNota(spdNFe->ConverterLoteParaXml(tx2));
    });
    // Each invoice's emission form, processing situation and stored text are
    // committed with the others' of its part of the batch before the batch
    // leaves; the second part's items are read between the two commits.
    std::size_t feitas = 0;
    const auto monta = [&](std::size_t ate) {
        for (; feitas < ate && !Q_Notas.Eof(); Q_Notas.Next(), ++feitas) {
            TNFe nfe;
            nfe.id_nota = Q_Notas.FieldByName("ID_NOTA_FISCAL").AsInteger();
            if (Q_Notas.FieldByName("FORMA_EMISSAO").AsInteger() == 1)
                setarContingenciaNFe(nfe);
            setarNFeProcessamento(nfe.id_nota);
            validarRegraTransportadora(nfe.id_nota);
            atualizarNumeroNota(Q_Notas);
            gerarTX2NFe(nfe);
            if (nfe.NFe) {
                std::string texto = nfe.NFe->Text();
                textoLote += texto;
                preparo.Acrescentar(std::move(texto));
            }
            const std::string numero = Q_Notas.FieldByName("NUMERO_DOCUMENTO").AsString();
            lote.push_back({nfe.id_nota, nfe.chave_acesso, numero});
            exibirLog("NFe " + numero + " adicionado ao lote.", kCorLogPadrao);
        }
    };
    Q_Notas.First();
    GravarNumaTransacao([&] { monta(primeiras); });
    if (!Q_Notas.Eof()) {
        construtorTX2NFe().lerItensDoLote(
            {notas.begin() + static_cast<std::ptrdiff_t>(primeiras), notas.end()}, opcoesTX2NFe());
        GravarNumaTransacao([&] { monta(notas.size()); });
    }
    Q_Notas.First();

    exibirLog("Enviando Lote...aguardando retorno da SEFAZ", kCorLogPadrao);
    TRetornoManager envio;
    try {
        std::string assinado;
        PrepararComNumerosNoDisco([&] { assinado = preparo.Concluir(textoLote); });
        const std::string resposta = spdNFe->EnviarNF("1", assinado, false);
        lerRetornoReciboCTeMDFe(resposta, envio);
        delete envio.XML;
        envio.XML = nullptr;
        validaException(resposta);
        exibirLog("Processando retorno...", kCorLogPadrao);
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
    // A batch SEFAZ did not receive has no receipt to ask for: its answer is
    // shown and the invoices stay in processing for the resolve.
    if (rtl::Trim(envio.situacao) != "103" || rtl::Trim(envio.recibo).empty()) {
        exibirLog("Lote: Código " + rtl::Trim(envio.situacao) + "  " + envio.descricaoSituacao,
                  kCorLogErro);
        return;
    }

    TRetornoRecibo recibo;
    auto consulta = [&] {
        try {
            TRetornoRecibo r;
            lerRetornoReciboNFe(spdNFe->ConsultarRecibo(envio.recibo),
                                static_cast<int>(lote.size()), r);
            recibo = std::move(r);
        } catch (const std::exception& e) {
            // A failed query leaves the receipt as it was (and the invoices
            // in processing); the next one may answer.
            exibirLog("Lote " + envio.recibo + ": falha ao ler o retorno da SEFAZ: " + e.what(),
                      kCorLogErro);
        }
    };
    aguardarSefaz(5000);
    consulta();
    for (int tentativa = 0; rtl::Trim(recibo.cStat) != "104" && tentativa < FNumeroTentativas;
         ++tentativa) {
        aguardarSefaz(FIntervaloConsultaSefaz);
        consulta();
    }

    GravarNumaTransacao([&] {
        for (const NotaDoLote& nota : lote)
            gravarReciboNFe(nota.id, envio.recibo);
    });
    if (rtl::Trim(recibo.cStat) != "104") {
        exibirLog(recibo.xMotivo, kCorLogPadrao);
        return;
    }
    TFormaEmissao forma;
    formaEmissaoNFe(forma);
    for (const TRetornoManager& protocolo : recibo.protNFe) {
        const auto nota = std::find_if(lote.begin(), lote.end(), [&](const NotaDoLote& n) {
            return !n.chave.empty() && n.chave == protocolo.chaveAcesso;
        });
        if (nota == lote.end())
            continue;
        try {
            TRetornoManager resultado;
            tratarRetornoContingencia(nota->id, protocolo, resultado, forma.descricao);
            const auto grava = [&] {
                atualizarSituacaoNFe(resultado, true);
                gravarXmlAutorizadoNFe(nota->id, resultado);
            };
            // An authorised invoice's situation and XML go in one commit;
            // another answer may send the invoice again, after its own sync.
            if (resultado.situacao == "A")
                GravarNumaTransacao(grava);
            else
                grava();
            exibirResultadoNFe(resultado, "NFe");
            retorno = resultado;
        } catch (const std::exception& e) {
            exibirLog("NFe: " + nota->numero + " : " + e.what(), kCorLogErro);
        }
    }
    // The authorised invoices go to their recipients by e-mail, silently;
    // the selection is read again for the situations the protocols left.
    Q_Notas.Close();
    Q_Notas.Open();
    if (verificaSelecaoReenviarEmail(Q_Notas, true))
        gerenciaReenvioemails(Q_Notas, true);
}

void TF_eDoc_Nativo::setarContingenciaNFe(TNFe& rNFe) {
    TFormaEmissao forma;
    formaEmissaoNFe(forma);
    rNFe.descricaoFormaEmissao = forma.descricao;
    setarFormaEmissaoNFe(rNFe.id_nota, forma.codigo, forma.MotivoContingencia);
}

void TF_eDoc_Nativo::gravarReciboNFe(int id_nota, const std::string& recibo) {
    if (rtl::Trim(recibo).empty())
        return;
    try {
        db::Params p;
        p.CreateParam("pNumeroRecibo").SetAsString(recibo);
        p.CreateParam("pIdNota").SetAsInteger(id_nota);
        framework::Execute(
            SqlLines({"begin", "  velta.pkg_rpl.enable_replication_mode;",
                      "  update velta_nfe.nota_fiscal", "     set numero_recibo = :pNumeroRecibo",
                      "   where id_nota_fiscal = :pIdNota;", "  commit;",
                      "  velta.pkg_rpl.disable_replication_mode;", "exception",
                      "  when others then", "    velta.pkg_rpl.disable_replication_mode;",
                      "    raise;", "end;"}),
            p);
    } catch (const std::exception& e) {
        throw rtl::Exception("Problemas ao setar o recibo na NFe! \r" + std::string(e.what()));
    }
}

void TF_eDoc_Nativo::gravarXmlNFe(int id_nota, const std::string& xml) {
    if (xml.empty())
        return;
    try {
        db::Params p;
        p.CreateParam("xml").SetAsMemo(xml);
        p.CreateParam("id_nota").SetAsInteger(id_nota);
        framework::Execute(
            SqlLines({" update velta_nfe.nota_fiscal ", "    set arquivo_nfe = :xml ",
                      "  where id_nota_fiscal = :id_nota "}),
            p);
    } catch (const std::exception& e) {
        throw rtl::Exception("Problemas ao setar o XML na NFe!\r" + std::string(e.what()));
    }
}

void TF_eDoc_Nativo::gravarXmlAutorizadoNFe(int id_nota, const TRetornoManager& resultado) {
    const std::string protocolo = rtl::Trim(resultado.protocolo);
    if (resultado.situacao != "A" || protocolo.empty())
        return;
    // The authorisation as it was stored (a failed write leaves none).
    db::Params p;
    p.CreateParam("id_nota").SetAsInteger(id_nota);
    const auto nota = framework::FirstRow(
        SqlLines({" select situacao, numero_protocolo from velta_nfe.nota_fiscal ",
                  "  where id_nota_fiscal = :id_nota "}),
        p);
    if (!nota || rtl::VarToStr(nota->Field("situacao")) != "A" ||
        rtl::Trim(rtl::VarToStr(nota->Field("numero_protocolo"))) != protocolo)
        return;
    std::string xml;
    if (!lerXmlDestinatario(resultado.chaveAcesso, xml))
        return;
    // A file left by an earlier answer holds another protocol (or none).
    if (xml.find("<nProt>" + protocolo + "</nProt>") == std::string::npos) {
        exibirLog("NFe: " + resultado.numero_documento +
                      " : o arquivo de distribuição não traz o protocolo " + protocolo +
                      "; o XML não foi gravado.",
                  kCorLogErro);
        return;
    }
    gravarXmlNFe(id_nota, xml);
    // The key whose earlier write failed is stored from the XML now kept.
    if (const std::string chave = RecuperarChaveNFe(id_nota); !chave.empty())
        exibirLog("NFe " + resultado.numero_documento + ": chave de acesso " + chave +
                      " recuperada do XML autorizado.",
                  kCorLogSucesso);
}

bool TF_eDoc_Nativo::lerXmlDestinatario(const std::string& chave, std::string& xml) {
    if (rtl::Trim(chave).empty() || spdNFe->DiretorioXmlDestinatario.empty())
        return false;
    std::string pasta = spdNFe->DiretorioXmlDestinatario;
    if (pasta.back() != '/')
        pasta += '/';
    const std::string arquivo = pasta + chave + "-nfe.xml";
    if (!os::FileExists(arquivo))
        return false;
    // Read whole, in one call (the file is written once, never grown).
    std::ifstream in(arquivo, std::ios::binary | std::ios::ate);
    const std::streamoff tamanho = in.tellg();
    if (!in || tamanho < 0)
        return false;
    xml.resize(static_cast<std::size_t>(tamanho));
    in.seekg(0);
    in.read(xml.data(), tamanho);
    return in.gcount() == tamanho;
}

void TF_eDoc_Nativo::atualizarNumeroNota(db::Dataset& query) {
    const rtl::Variant id = query.FieldByName("ID_NOTA_FISCAL").Value();
    db::Params p;
    p.CreateParam("ID").SetValue(id);
    const auto linha = framework::FirstRow(
        "SELECT NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO FROM VELTA_NFE.NOTA_FISCAL"
        " WHERE ID_NOTA_FISCAL = :ID",
        p);
    if (!linha)
        return;
    auto escreve = [&](db::Dataset& d) {
        d.Edit();
        if (db::Field* f = d.FindField("NUMERO_DOCUMENTO"))
            linha->Field("NUMERO_DOCUMENTO").IsNull()
                ? f->Clear()
                : f->SetAsInteger(static_cast<int>(linha->Field("NUMERO_DOCUMENTO").AsFloat()));
        if (db::Field* f = d.FindField("SERIE"))
            rtl::Trim(rtl::VarToStr(linha->Field("SERIE"))).empty()
                ? f->Clear()
                : f->SetAsInteger(rtl::StrToIntDef(rtl::VarToStr(linha->Field("SERIE")), 0));
        if (db::Field* f = d.FindField("CHAVE_ACESSO"))
            f->SetAsString(rtl::VarToStr(linha->Field("CHAVE_ACESSO")));
        d.Post();
    };
    if (db::Query* lista = listaDocumentosAtiva(); lista != nullptr && lista != &query) {
        if (lista->Locate("ID_NOTA_FISCAL", id))
            escreve(*lista);
    }
    escreve(query);
    App().ProcessMessages();
}

void TF_eDoc_Nativo::aguardarSefaz(int milissegundos) {
    if (milissegundos <= 0)
        return;
    if (auto* roteiro = dynamic_cast<HeadlessBackend*>(&App().Backend())) {
        roteiro->AdvanceClock(milissegundos);
        return;
    }
    using Relogio = std::chrono::steady_clock;
    const Relogio::time_point fim = Relogio::now() + std::chrono::milliseconds(milissegundos);
    while (Relogio::now() < fim) {
        App().ProcessMessages();
        std::this_thread::sleep_for(
            std::min<Relogio::duration>(std::chrono::milliseconds(50), fim - Relogio::now()));
    }
}
