// The recipient's manifest of the received documents checked on the tab
// "Importação XML": at most 50 keys of one kind, the company's XML store
// configured, the event chosen in TF_Notas_Destinadas_Mde and sent for each
// key through the fiscal kit (NF-e events 1 to 4 at the national
// environment, the CT-e disagreement and its cancellation); each event SEFAZ
// accepted (or already had) is recorded with its whole answer, a refusal is
// red and the next key is still sent. The history of a key in
// TF_HistoricoManifesto.

#include <memory>

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/DataBaseAccess.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/HistoricoManifesto.h"
#include "inbound/xml_import/U_HistoricoManifesto.h"
#include "inbound/xml_import/U_Notas_Destinadas_Mde.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Sends one recipient's manifest event for each checked key of the XML import grid and logs the
// outcome per key in redtResultado. b_mdeClick has ConectarEDoc load and check the e-Doc settings,
// copies the keys into the dialog's memo and limits the events to the document kind; on OK,
// ManifestarChaves reads keys, event and justification back from that dialog. Q_ParametrosEDoc
// stays open between these steps, because the later ones read the time zone and CNPJ from it.
std::string Digitos(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

// The text of the first element of that name in an answer ("" when none).
std::string Elemento(const std::string& xml, const std::string& nome) {
    // Plain text search, no XML parsing: the opening tag must have no attributes or prefix. The +
    // 2 skips its two angle brackets; when the text starts with an nProt element holding 123, a is
    // 0, inicio 7 and fim 10, which gives 123.
    const std::size_t a = xml.find("<" + nome + ">");
    if (a == std::string::npos)
        return {};
    const std::size_t inicio = a + nome.size() + 2;
    const std::size_t fim = xml.find("</" + nome + ">", inicio);
    return fim == std::string::npos ? std::string() : xml.substr(inicio, fim - inicio);
}

}  // namespace

void TF_Nota_Entrada_Novo::ConectarEDoc() {
    Q_ParametrosEDoc.Close();
    Q_ParametrosEDoc.ParamByName("codigo_empresa")
        .SetAsFloat(empresasLista.empty() ? codigo_empresa : EmpresaSelecionada());
    Q_ParametrosEDoc.Open();
    const auto valor = [this](const char* campo) {
        return Q_ParametrosEDoc.IsEmpty()
                   ? std::string()
                   : rtl::Trim(Q_ParametrosEDoc.FieldByName(campo).AsString());
    };
    // The loop does not stop at the first gap, so the log names each missing setting before the
    // exception is thrown. With no settings row, valor gives an empty text for every field and all
    // six are reported.
    bool completo = true;
    for (const auto& [campo, aviso] :
         {std::pair{"XML_HOST", "Atenção! Host não configurado!"},
          std::pair{"XML_PORTA", "Atenção! Porta não configurada!"},
          std::pair{"XML_GRUPO", "Atenção! Grupo não configurado!"},
          std::pair{"XML_USUARIO", "Atenção! Usuario não configurado!"},
          std::pair{"XML_SENHA", "Atenção! Senha não configurada!"},
          std::pair{"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}}) {
        if (valor(campo).empty()) {
            EscreveResultado(aviso, clRed);
            completo = false;
        }
    }
    e_delimitador = valor("EDOC_DELIMITADOR").empty() ? "|" : valor("EDOC_DELIMITADOR");
    const std::string cnpj = valor("CNPJ");
    if (!completo)
        throw rtl::Exception("Atenção! Host não configurado para CNPJ " + cnpj);
    const std::string host = valor("XML_HOST");
    // A host that already begins with http, https included, keeps its scheme. The port is appended
    // last, so XML_HOST must not bring a port or path of its own.
    ServerURL = (host.rfind("http", 0) == 0 ? host : "http://" + host) + ":" + valor("XML_PORTA");
    // The store's requests carry the user and password from the settings;
    // neither is ever written here.
    EscreveResultado("Conectado no e-Doc (" + ServerURL + "). CNPJ: " + cnpj, clBlack);
}

void TF_Nota_Entrada_Novo::b_mdeClick(Component*) {
    if (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty())
        return;
    if (QuantidadeSelecionada() == 0) {
        EscreveResultado("Nenhuma nota foi selecionada para Manifestar!", clRed);
        return;
    }
    ConectarEDoc();
    Owned<TF_Notas_Destinadas_Mde> dialogo(Create<TF_Notas_Destinadas_Mde>(this));
    // ManifestarChaves reaches the dialog through this pointer, so it must be called before
    // dialogo, the owner, goes out of scope at the end of this method.
    F_Notas_Destinadas_Mde = dialogo.get();
    TF_Notas_Destinadas_Mde& d = *dialogo;
    d.edFuso.SetText(Q_ParametrosEDoc.IsEmpty()
                         ? std::string("-03:00")
                         : Q_ParametrosEDoc.FieldByName("FUSO_HORARIO").AsString());
    d.Memo1.SetLines({});
    GridTableView& v = view_ImportacaoXml;
    GridColumn& check = *ColunaImportacaoXml("check");
    // Each checked row overwrites these, so they end with the last one's values; the kind found
    // there governs the combo and the sending of the whole batch, which therefore must be of one
    // kind.
    std::string especie, invalido, ciencia, primeiroCte;
    bool misto = false;
    int marcadas = 0;
    std::vector<std::string> chaves;
    for (int r = 0; r < v.RecordCount(); ++r) {
        if (rtl::VarToStr(v.Value(r, check)) != "1")
            continue;
        ++marcadas;
        chaves.push_back(v.DisplayText(r, *ColunaImportacaoXml("chave")));
        especie = v.DisplayText(r, *ColunaImportacaoXml("especie"));
        invalido = v.DisplayText(r, *ColunaImportacaoXml("arquivo_xml_invalido"));
        ciencia = v.DisplayText(r, *ColunaImportacaoXml("cienciaoperacao_confirmada"));
        if (rtl::UpperCase(especie) == "CTE") {
            const std::string descricao =
                rtl::UpperCase(v.DisplayText(r, *ColunaImportacaoXml("MdeDescricao")));
            if (!descricao.empty()) {
                // Only the split between DESACORDO and anything else matters: DESACORDO after
                // another text sets misto, two different texts that are both not DESACORDO do not.
                if (primeiroCte.empty())
                    primeiroCte = descricao;
                else if ((primeiroCte == "DESACORDO") != (descricao == "DESACORDO"))
                    misto = true;
            }
        }
    }
    d.Memo1.SetLines(chaves);
    redtResultado.ClearLines();
    if (marcadas < 1 || marcadas > 50) {
        EscreveResultado("Selecione no mímino 1 chave e no máximo 50 chaves.", clRed);
        return;
    }
    if (rtl::UpperCase(especie) != "CTE") {
        // Index 5 goes first: with 4 deleted first, the old item 5 would slide to 4 and escape the
        // second call.
        d.ComboBox1.Items().Delete(5);
        d.ComboBox1.Items().Delete(4);
        d.ComboBox1.SetItemIndex(0);
        d.ComboBox1.SetEnabled(true);
    } else {
        if (misto) {
            EscreveResultado(
                "As chaves selecionadas estão com situação MDe Diferentes. Por favor verifique!",
                clRed);
            return;
        }
        // A CT-e leaves no choice of event: item 5 when the keys stand in DESACORDO, item 4
        // otherwise. ManifestarChaves compares the item's text, not its index, so the dialog's
        // order and texts must keep matching.
        d.ComboBox1.SetItemIndex(primeiroCte == "DESACORDO" ? 5 : 4);
        d.ComboBox1.SetEnabled(false);
    }
    if (d.ShowModal() == mrOk)
        ManifestarChaves(rtl::UpperCase(especie), invalido, ciencia);
}

// especie must arrive in upper case, because anything other than exactly CTE takes the NF-e
// branch. A malformed or refused key costs only its own red line, while an event text unknown to
// the branch ends the whole run, as it is the same for all keys.
void TF_Nota_Entrada_Novo::ManifestarChaves(const std::string& especie, const std::string&,
                                            const std::string&) {
    TF_Notas_Destinadas_Mde& d = *F_Notas_Destinadas_Mde;
    const std::vector<std::string> linhas = d.Memo1.Lines();
    const std::string evento = d.ComboBox1.Text();
    const int empresa =
        static_cast<int>(empresasLista.empty() ? codigo_empresa : EmpresaSelecionada());
    const std::string cnpj = Q_ParametrosEDoc.IsEmpty()
                                 ? std::string()
                                 : Q_ParametrosEDoc.FieldByName("CNPJ").AsString();
    // The destructor hides the bar on every way out, the returns inside the loop and exceptions
    // included.
    struct EscondeProgresso {
        ProgressBar& barra;
        ~EscondeProgresso() { barra.SetVisible(false); }
    } esconde{ProgressBar1};
    ScopedCursor ampulheta;
    redtResultado.ClearLines();
    ProgressBar1.SetMax(static_cast<int>(linhas.size()) - 1);
    ProgressBar1.SetVisible(true);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const std::string k = rtl::Trim(linhas[i]);
        if (k.empty())
            continue;
        ProgressBar1.SetPosition(static_cast<int>(i));
        // A key is exactly 44 digits. Digitos(k) differs from k as soon as another character is
        // present, so a key with a dot or inner blank is refused before anything is sent.
        if (k.size() != 44 || Digitos(k) != k) {
            EscreveResultado("Manifesto da Chave " + k + " - Chave de acesso inválida!", clRed);
            continue;
        }
        const std::string dataHora = inbound::DataHoraEventoManifesto();
        TRetornoManager lido;
        std::string retorno, codigo;
        if (especie == "NFE" || especie != "CTE") {
            int tipo = 0;
            for (const auto& [texto, n] :
                 {std::pair{"Conhecimento da Operação", 2}, std::pair{"Confirmação da Operação", 1},
                  std::pair{"Desconhecimento da Operação", 3},
                  std::pair{"Operação não realizada", 4}})
                if (evento == texto)
                    tipo = n;
            if (tipo == 0)
                return;
            const std::string justificativa = tipo == 3 || tipo == 4 ? d.Memo2.Text() : "";
            EscreveResultado("Chave: " + k, clBlack);
            EscreveResultado("Enviando MDe a Sefaz...", clBlue);
            TspdNFe& kit = kitNFe.Da(empresa);
            retorno = kit.EnviarManifestacaoDestinatario(
                tipo, k, kit.CNPJ.empty() ? cnpj : kit.CNPJ, justificativa, dataHora, 1,
                retornaFusoHorario(kit.UF), "91");
            lerRetornoSefaz(retorno, lido);
            codigo = std::to_string(tipo);
            // 135 means the event was registered and 573 that it is a duplicate, so SEFAZ already
            // has it. An empty codigo is how both branches tell the code after them that the key
            // was refused.
            if (lido.situacao != "135" && lido.situacao != "573")
                codigo.clear();
        } else {
            const bool cancelamento = evento == "Cancelamento Desacordo";
            if (evento != "Desacordo" && !cancelamento)
                return;
            EscreveResultado("Chave: " + k, clBlack);
            EscreveResultado("Enviando MDe a Sefaz...", clBlue);
            std::unique_ptr<TspdCTe> kit = criarComponenteCTe(empresa);
            if (kit->CNPJ.empty())
                kit->CNPJ = cnpj;
            const std::string quando = dataHora + retornaFusoHorario(kit->UF);
            if (cancelamento) {
                // The cancellation names the protocol of the disagreement it undoes: nProt from
                // the stored answer of the key's newest X event, X being the code recorded below
                // for a disagreement. With no such row or element the protocol is sent empty.
                db::Params p;
                p.CreateParam("CHAVE").SetAsString(k);
                const auto ultimo = framework::FirstRow(
                    "SELECT /*PRG# 1753*/ WEBSERVICE_RETORNO FROM VELTA_NFE.HISTORICO_MANIFESTO"
                    " WHERE CHAVE_ACESSO = :CHAVE AND EVENTO = 'X'"
                    " ORDER BY ID_HISTORICO_MANIFESTO DESC",
                    p);
                const std::string protocolo =
                    ultimo ? Elemento(rtl::VarToStr(ultimo->Field("WEBSERVICE_RETORNO")), "nProt")
                           : std::string();
                retorno = kit->EnviarCancelamentoDesacordo(k, protocolo, quando, "01");
            } else {
                retorno = kit->EnviarDesacordo(k, quando, d.Memo2.Text(), "01");
            }
            lerRetornoEventoCTe(retorno, lido);
            codigo = cancelamento ? "CX" : "X";
            if (lido.situacao != "135" && lido.situacao != "631")
                codigo.clear();
        }
        // The XML held by lido is freed by hand on each pass, once the answer is read; the returns
        // above leave before lido is filled.
        delete lido.XML;
        const std::string linha = "Manifesto da Chave " + k + " - " + lido.descricaoSituacao + "!";
        if (codigo.empty()) {
            EscreveResultado(linha, clRed);
            continue;
        }
        inbound::RegistraEventoManifesto(k, codigo, "", retorno, empresa);
        EscreveResultado(linha, clGreen);
    }
}

// Shows the history of one key and blocks until the dialog is closed. The key, kind and company
// are set before ShowModal, and sincronizar only decides whether B_Grava is visible.
void TF_Nota_Entrada_Novo::AbreHistoricoManifesto(const std::string& chave, bool sincronizar,
                                                  const std::string& especie) {
    Owned<TF_HistoricoManifesto> dialogo(Create<TF_HistoricoManifesto>(this));
    F_HistoricoManifesto = dialogo.get();
    TF_HistoricoManifesto& h = *dialogo;
    h.B_Grava.SetVisible(sincronizar);
    h.chave = chave;
    h.sEspecie = especie;
    h.empresa = empresasLista.empty() ? codigo_empresa : EmpresaSelecionada();
    h.Q_Historico.Close();
    h.Q_Historico.ParamByName("chave").SetAsString(chave);
    h.Q_Historico.Open();
    h.ShowModal();
}
