/*
 * Builds the NF-e text file of a set of requested invoices, or just selects them for the web
 * issuer, depending on the issuer type in the parameters. gerarNFe looks up the requested keys,
 * opens the document and item queries for the type, and turns each document into a text block that
 * is logged in the database and then written to one file. Key list 1 holds the requested keys and
 * list 2 the documents read, so both must be filled in that order. Documents found but not written
 * are shown in a grid at the end, and an interactive run may finish with the checking report.
 */
#include "edoc/nfe_file/U_NFe.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "edoc/nfe_file/U_NFe_Arquivo.h"
#include "edoc/nfe_file/U_NFe_Msg.h"
#include "framework/global/Rotinas.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/dataset/Field.h"
#include "platform/os/Shell.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::rtl::Variant;

TF_NFe* F_NFe = nullptr;

namespace {

constexpr int kListaRequisitadas = 1;
constexpr int kListaDocumentos = 2;

// Changes the bold bit alone, on a copy of the font, so other styles such as italic survive.
void Negrito(Label& rotulo, bool negrito) {
    Font f = rotulo.Font();
    f.Style = negrito ? (f.Style | fsBold) : (f.Style & ~static_cast<unsigned>(fsBold));
    rotulo.SetFont(f);
}

// Pads on the left up to the width: "47" with width 9 and '0' gives "000000047". A longer text
// comes back whole, never cut.
std::string Esquerda(std::string texto, std::size_t largura, char preenchimento) {
    if (texto.size() < largura)
        texto.insert(0, largura - texto.size(), preenchimento);
    return texto;
}

// The web issuer's address: only a host name or address and a numeric port
// make it into the URL.
bool EnderecoValido(const std::string& ip, const std::string& porta) {
    // An empty port must be refused here, because all_of below is true for an empty text.
    if (ip.empty() || porta.empty())
        return false;
    // Colons and brackets allow an IPv6 address such as [::1]. A slash, an at sign or a question
    // mark is refused, as it would change which host or path the URL means.
    for (char c : ip)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':' &&
            c != '[' && c != ']')
            return false;
    return std::all_of(porta.begin(), porta.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

TF_NFe::TF_NFe(Component* AOwner, std::string name) : Form(AOwner, std::move(name)) {
    SetCaption(" Nota Fiscal Eletrônica");
    SetPosition(velta::ui::Position::poScreenCenter);
    SetBorderIcons(biSystemMenu);
    SetBorderStyle(velta::ui::BorderStyle::bsSingle);
    SetWidth(360);
    // The labels stay hidden until gerarNFe reaches the step that each one names.
    for (Label* rotulo : {&lblBuscandoNFs, &lblMontandoNFe, &lblGravandoNFe}) {
        rotulo->SetParent(this);
        rotulo->SetVisible(false);
    }
    lblBuscandoNFs.SetBounds(16, 12, 320, 16);
    lblMontandoNFe.SetBounds(16, 32, 320, 16);
    lblGravandoNFe.SetBounds(16, 52, 320, 16);
    lblBuscandoNFs.SetCaption("Buscando dados das Notas Fiscais");
    lblMontandoNFe.SetCaption("Montando estrutura do arquivo NFe");
    lblGravandoNFe.SetCaption("Gravando arquivo NFe");
    GaugeProgressao.SetParent(this);
    GaugeProgressao.SetBounds(16, 76, 320, 20);
    SetHeight(136);
}

TF_NFe::~TF_NFe() {
    if (F_NFe == this)
        F_NFe = nullptr;
}

// Lets the labels and the gauge redraw while gerarNFe holds the main thread. Other waiting
// messages are handled too, so event code may run in the middle of the generation.
void TF_NFe::Repinta() {
    App().ProcessMessages();
}

// Processes the first `count` keys of `nronf`. `funcaoEmissor` 1 shows the progress window and
// allows the final report; other values skip both, though the file message and the grid of
// unwritten documents can still appear. `nfini` above -1 supplies provisional numbers in the case
// tested below.
void TF_NFe::gerarNFe(const TNronf& nronf, int count, const std::string& tpnf, double nfini,
                      int funcaoEmissor) {
    using namespace nfe_arquivo;
    // Emptied first and set after the file is written, so an empty path after the call means that
    // this run produced no file.
    arquivoGerado_.clear();
    const bool interativo = funcaoEmissor == 1;
    const Tipo tipo = TipoPorCodigo(tpnf);
    const Parametros p = LeParametros();
    // Keeps the index inside `nronf`: with 3 keys a count of 5 becomes 3, and a negative one
    // becomes 0.
    count = std::clamp(count, 0, static_cast<int>(nronf.size()));

    // At least 1, so the gauge has a range even when nothing was requested.
    GaugeProgressao.SetMax(std::max(count, 1));
    GaugeProgressao.SetPosition(0);
    lblBuscandoNFs.SetCaption(count < 2 ? "Buscando dados da Nota Fiscal"
                                        : "Buscando dados das Notas Fiscais");
    for (Label* rotulo : {&lblBuscandoNFs, &lblMontandoNFe, &lblGravandoNFe})
        rotulo->SetVisible(false);

    // The requested documents, and those that exist; the reads up to the
    // blocks share one snapshot.
    const ConsultasTipo& consultas = Consultas(tipo);
    std::optional<velta::db::ReadSnapshot> leituras(std::in_place, Q_NF.GetDatabase());
    std::vector<TNota> pesquisadas;
    LimpaClausulaIn(kListaRequisitadas);
    velta::db::Query q{"Q_Pesquisa"};
    q.SQL().SetText(consultas.pesquisa);
    for (int i = 0; i < count; ++i) {
        // The key enters the list before the search, so it is there even when the search finds no
        // document.
        InsereClausulaIn(kListaRequisitadas, Variant(static_cast<double>(nronf[i])));
        q.Close();
        q.ParamByName("SEQUENCIAL").SetAsFloat(nronf[i]);
        try {
            q.Open();
        } catch (const std::exception& e) {
            throw velta::rtl::Exception(
                std::string(" - Erro ao selecionar os dados da(s) nota(s): ") + "\n" + e.what());
        }
        if (q.Eof())
            continue;
        // Kept for the comparison at the end. The key must have the same text that Dec gives for
        // SEQUENCIAL, because the two are matched as strings.
        TNota nota;
        nota.chave = std::to_string(nronf[i]);
        nota.numero = Esquerda(Dec(q.FieldByName("NUMERO").AsFloat(), 0), 9, '0');
        nota.serie = Esquerda(velta::rtl::Trim(q.FieldByName("SERIE").AsString()), 3, '0');
        nota.destinatario = Corta(velta::rtl::Trim(q.FieldByName("CODIGO").AsString()) + " - " +
                                      velta::rtl::Trim(q.FieldByName("NOME").AsString()),
                                  40);
        pesquisadas.push_back(nota);
    }
    q.Close();

    Q_NF.Close();
    Q_NF.SQL().SetText(consultas.documentos);
    Q_NFItem.SQL().SetText(consultas.itens);
    // Not every document query needs this parameter, so it is set just when the text of this type
    // declares it.
    if (Q_NF.Params().FindParam("AMBIENTE"))
        Q_NF.ParamByName("AMBIENTE").SetAsFloat(p.ambiente);
    lblBuscandoNFs.SetVisible(true);
    Negrito(lblBuscandoNFs, true);
    Repinta();
    try {
        Q_NF.Open();
    } catch (const std::exception& e) {
        throw velta::rtl::Exception(std::string(" - Erro ao selecionar os dados da(s) nota(s): ") +
                                    "\n" + e.what());
    }

    std::vector<std::string> escritas;
    if (!Q_NF.Eof()) {
        if (interativo) {
            Show();
            Negrito(lblBuscandoNFs, false);
            lblMontandoNFe.SetVisible(true);
            Negrito(lblMontandoNFe, true);
            Repinta();
        }
        // The file's header, then the blocks.
        std::vector<std::string> partes(1);
        // Starting values that the first number replaces: after documents 120 and 118 the range is
        // 118 to 120.
        double menor = 999999999, maior = 0;
        std::string romaneio;
        // Cleared here as well as at the end, since a run stopped by an exception does not reach
        // the last line and would leave its keys behind.
        LimpaClausulaIn(kListaDocumentos);
        const Coluna d = ColunaDe(Q_NF);
        // The observation rows of every selected document, read once.
        const ObservacoesLote observacoes = LeObservacoes(tipo);
        // And their titles.
        const TitulosLote titulos = LeTitulos(tipo);
        // The item query's columns, found once for every document.
        ColunasDoTexto colunasItens;
        // The stored copies go in one transaction, committed before the file
        // is written and also when a later document fails: what was stored
        // stays, as each copy is kept as its document is processed.
        velta::db::Database& banco = Q_NF.GetDatabase();
        leituras.reset();
        // When the caller already has a transaction open, this method neither commits nor rolls
        // back; the copies then share the fate of that transaction.
        const bool transacaoPropria = !banco.InTransaction();
        if (transacaoPropria)
            banco.StartTransaction();
        try {
            for (; !Q_NF.Eof(); Q_NF.Next()) {
                const Variant id = Q_NF.FieldByName("ID_NOTA_FISCAL").Value();
                // The document joins list 2 before the issuer type is tested, so the list is
                // complete for the report in either mode. A null id goes in as 0.
                InsereClausulaIn(kListaDocumentos,
                                 Variant(id.IsNullOrEmpty() ? 0.0 : id.AsFloat()));
                // Type 1 needs just the list of keys: no block, no log and no file. The web issuer
                // is offered at the end instead.
                if (p.tipoEmissor == 1)
                    continue;
                GaugeProgressao.StepBy(1);
                const double sequencial = Q_NF.FieldByName("SEQUENCIAL").AsFloat();
                escritas.push_back(Dec(sequencial, 0));
                ContextoDocumento contexto;
                contexto.colunasItens = &colunasItens;
                contexto.tipo = tipo;
                contexto.parametros = &p;
                contexto.titulos = &titulos;
                contexto.textoAdicional = TextoAdicional(d, tipo, p.empresa, observacoes);
                // Type F in environment 2 can take numbers from the caller: with `nfini` 500,
                // three documents get 500, 501 and 502. Otherwise the document's own number is
                // used.
                if (tipo == Tipo::F && nfini > -1 && p.ambiente == 2) {
                    contexto.numero = nfini;
                    nfini += 1;
                } else {
                    contexto.numero = Q_NF.FieldByName("NUMERO").AsFloat();
                }
                if (p.tipoEmissor != 2)
                    continue;
                menor = std::min(menor, contexto.numero);
                maior = std::max(maior, contexto.numero);
                // The text is cleaned once, so the logged copy and the block in the file are the
                // same.
                std::string bloco = LimpaTexto(MontaBloco(d, contexto));
                try {
                    GravaLog(tipo, sequencial, bloco);
                } catch (const std::exception& e) {
                    throw velta::rtl::Exception(std::string(" - Erro ao registro de log: ") + "\n" +
                                                e.what());
                }
                // Must follow GravaLog: the move leaves `bloco` without a dependable content.
                partes.push_back(std::move(bloco));
                if (tipo == Tipo::F)
                    romaneio = velta::rtl::Trim(Q_NF.FieldByName("ROMANEIO").AsString());
            }
        } catch (...) {
            // The second test covers a failure that has already ended the transaction.
            if (transacaoPropria && banco.InTransaction()) {
                try {
                    banco.Commit();
                } catch (...) {
                    // A failed commit is undone and its error dropped, so the throw below still
                    // reports the error that stopped the documents.
                    banco.Rollback();
                }
            }
            throw;
        }
        if (transacaoPropria && banco.InTransaction())
            banco.Commit();
        Negrito(lblMontandoNFe, false);
        lblGravandoNFe.SetVisible(true);
        Negrito(lblGravandoNFe, true);
        Repinta();
        if (p.tipoEmissor == 2) {
            // Type F carries the ROMANEIO of the last document in the name: for 812 the suffix is
            // "(Romaneio_812)".
            const std::string sufixo = tipo == Tipo::F ? "(Romaneio_" + romaneio + ")" : "";
            const std::string nome = NomeArquivo(
                menor, maior, UsuarioBanco(),
                velta::rtl::FormatDateTime("ddmmyyyyhhnnss", DataHoraServidor()), sufixo);
            std::string pasta = p.pastaDestino;
            // Adds the slash when it is missing, so "/nfe" and "/nfe/" lead to the same path.
            const std::string caminho =
                (!pasta.empty() && pasta.back() == '/') ? pasta + nome : pasta + "/" + nome;
            try {
                // The first entry was reserved for this header because the count is known only
                // now: two documents give "NOTA FISCAL|2|" and a carriage return. If writing the
                // file fails, a transaction opened here has already been committed and its copies
                // stay.
                partes.front() = "NOTA FISCAL|" + std::to_string(escritas.size()) + "|\r";
                GravaArquivo(caminho, partes);
            } catch (const std::exception& e) {
                throw velta::rtl::Exception(" - Erro ao salvar o arquivo: " + nome + "\n" +
                                            "Verifique se o caminho " + pasta + " está acessível." +
                                            "\n" + e.what());
            }
            arquivoGerado_ = caminho;
            MessageBox("Arquivo " + nome + " gerado com sucesso!\nSalvo em: " + pasta,
                       ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        }
        Negrito(lblGravandoNFe, false);
    }

    leituras.reset();
    // Lists the documents that the search found but that got no block. With 10, 11 and 12
    // requested, 10 and 12 found and 10 written, the grid shows 12; 11 is in neither list and is
    // not shown. When the document query was empty, each found document appears.
    if (p.tipoEmissor == 2) {
        TMnota semArquivo{};
        short linhas = 0;
        for (const TNota& nota : pesquisadas) {
            if (std::find(escritas.begin(), escritas.end(), nota.chave) != escritas.end())
                continue;
            semArquivo[linhas++] = TNota{nota.chave, "Nota: " + nota.numero, "Série: " + nota.serie,
                                         "Destinatário: " + nota.destinatario};
        }
        if (linhas > 0) {
            F_NFe_Msg = Create<TF_NFe_Msg>(this);
            F_NFe_Msg->preencher_grid(semArquivo, linhas);
            F_NFe_Msg->ShowModal();
            F_NFe_Msg->Release();
            F_NFe_Msg = nullptr;
        }
    }
    Hide();

    // Also reached when no document was read. The offer to transmit depends on the report's result
    // and on issuer type 1, which wrote no file.
    if (interativo && p.imprimeDanfeConferencia == 1) {
        const bool encontrou = MostraRelatorioConferencia();
        if (p.tipoEmissor == 1 && encontrou &&
            MessageBox("NF-e(s) gerada(s) com sucesso!\nDeseja transmití-la(s)?",
                       ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            if (!EnderecoValido(p.ipNfe, p.portaNfe))
                MessageBox(
                    "Atenção! O endereço do emissor NF-e (IP_NFE, PORTA_NFE) não está "
                    "configurado corretamente.",
                    ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
            else
                velta::os::ShellOpen("http://" + p.ipNfe + ":" + p.portaNfe + "/velta-nfe/");
        }
    }
    // The list stays filled until the report call is over, so clearing it must remain after that
    // call.
    LimpaClausulaIn(kListaDocumentos);
}

VELTA_REGISTER_FORM(TF_NFe)
