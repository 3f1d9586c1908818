/*
 * Prints one service note as raw text with printer codes instead of through the positioned fields
 * of the printing component. The entry point reads the note and its lines, lets TextoZubertal
 * compose the whole text, and shows that text first if preview is on. Once accepted, the text is
 * converted to Windows-1252, written to a temporary file and sent to the spool as raw bytes. Only
 * after the delivery has returned is the note marked as printed, in a transaction of its own. The
 * preview and the spool work from the same string, so both show the same lines.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Zubertal.h"

#include <optional>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Query.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/textprint/SpoolJob.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

// The caller must have put the chosen notes into CLAUSULA_IN under key 0. The inner join leaves
// out a note without a client, and the order puts the lowest sequential first, the row that gets
// printed.
const char* const kNotas =
    "SELECT /*PRG#5221*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA,\n"
    " NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.SITUACAO,\n"
    " NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA, CLIENTE.TIPO_PESSOA, CLIENTE.CGC CGC_CLIENTE,\n"
    " CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
    " CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO ENDERECO_CLIENTE, CLIENTE.BAIRRO BAIRRO_CLIENTE,\n"
    " CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.UF UF_CLIENTE, CLIENTE.CEP CEP_CLIENTE,\n"
    " CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE,\n"
    " VELTA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO\n"
    "FROM VELTA_MAT.NOTA_SAIDA\n"
    " JOIN VELTA_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    " LEFT JOIN VELTA_VEN.TRANSPORTADORA ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA ="
    " NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
    " LEFT JOIN VELTA_FIN.TIPO_CLIENTE ON TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE ="
    " CLIENTE.SEQUENCIAL_TIPO_CLIENTE\n"
    "WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE "
    "CHAVE = 0)\n"
    "  AND NOTA_SAIDA.ORIGEM = 'M'\n"
    "ORDER BY NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA";

// Items ('I'), discounts ('D') and titles by due date and amount ('T').
const char* const kLinhas =
    "SELECT /*PRG#5221*/ * FROM (\n"
    "SELECT 'I' TIPO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, 0 ORDEM,\n"
    "       SEQUENCIAL_ITEM_NOTA_SERVICO CHAVE\n"
    "  FROM VELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :seq_nota\n"
    "UNION ALL\n"
    "SELECT 'D', DECODE(TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL',\n"
    "       'CO', 'DESCONTO CONCEDIDO', 'TR', 'DESCONTO PROMOCIONAL **', NULL), 0, PERCENTUAL,\n"
    "       VALOR, 1, ID_NOTA_SAIDA_DESCONTO\n"
    "  FROM VELTA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :seq_nota\n"
    "UNION ALL\n"
    "SELECT 'T', NVL(TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), 'C/APRES'), 0, NVL(VALOR, 0), 0, 2,\n"
    "       NVL(DATA_VENCIMENTO, 0)\n"
    "  FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :seq_nota\n"
    " GROUP BY DATA_VENCIMENTO, VALOR\n"
    ") LINHAS ORDER BY ORDEM, CHAVE";

// The mark once the spool took the job: printed, and on a form not under
// control the series "U" (the note keeps its number).
const char* const kMarca =
    "UPDATE /*PRG#5221*/ VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I',\n"
    "       SERIE = CASE WHEN :controla = 1 THEN SERIE ELSE 'U' END\n"
    " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida";

// Body lines on a page before it breaks, counting the DE TRANSPORTE line and the title heading.
constexpr int kLinhasPagina = 12;
// Kept as a separate string because a hex escape takes in the hex digits that follow it: "\x1b0"
// would be read as one number, not as escape and "0".
const std::string kEsc = "\x1b";

// Zero or less gives an empty string; a negative count cast straight to size_t would ask for a
// huge one.
std::string Brancos(int n) {
    return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
}

// Left-aligned in a field of `largura` (cut to it).
std::string RetSpace(std::string_view texto, int largura) {
    // Padding by the full width first means there is always enough to cut: "ABC" in 5 becomes
    // "ABC" with 5 blanks, then keeps its first 5 characters.
    return rtl::Copy(std::string(texto) + Brancos(largura), 1, largura);
}

// Composes the text of one note. The text, the counters and the carry flags build up in the object
// and aren't reset, so Monta is meant for one call per object. nota must outlive it and stay on
// the row being printed.
class TextoZubertal {
public:
    TextoZubertal(const db::Query& nota, double numero) : nota_(nota), numero_(numero) {}

    // Two counters run side by side: pagina_ decides when to break, formulario_ how many blank
    // lines pad the last page. A full page that goes on has 16 header lines, 12 body lines, the
    // carry line and 7 blanks, 36 in all; the last page has 16, a body of 14, 3 closing lines and
    // 3 blanks, again 36. Adding a line anywhere means taking one away elsewhere, or the next form
    // starts shifted.
    std::string Monta(db::Query& linhas) {
        Cabecalho(false);
        formulario_ = 21;
        for (linhas.First(); !linhas.Eof();) {
            if (transporte_ && carregado_ != rtl::Currency()) {
                Linha(Brancos(7) + "DE TRANSPORTE" + Brancos(40) +
                      RetRec(Montante("##,###,##0.00", carregado_), 12));
                carregado_ = rtl::Currency();
                transporte_ = false;
                ++pagina_;
            }
            ++pagina_;
            Registro(linhas);
            // Moves on before the break test, so that Eof() there tells whether another row
            // follows.
            linhas.Next();
            // A page that ends with the note's last row starts no other.
            if (pagina_ >= kLinhasPagina && !linhas.Eof()) {
                transporte_ = true;
                Linha(Brancos(5) + "A TRANSPORTAR" + Brancos(40) +
                      RetRec(Montante("##,###,##0.00", carregado_), 12));
                for (int i = 0; i < 7; ++i)
                    Linha("");
                Cabecalho(true);
                formulario_ = 21;
                pagina_ = 0;
            }
            // Runs after a break too, taking 21 to 22, which accounts for the DE TRANSPORTE line
            // that opens the new page.
            ++formulario_;
        }
        // Pads the body up to 34. One item leaves the counter at 22, so 13 blanks follow and the
        // body has 14 lines; 12 items leave it at 33 and add two.
        for (; formulario_ <= 34; ++formulario_)
            Linha("");
        Fecho();
        // From 35 this gives 41, so the loop below adds three blank lines.
        formulario_ += 6;
        for (; formulario_ <= 43; ++formulario_)
            Linha("");
        return texto_;
    }

private:
    std::string Campo(const char* nome) const { return nota_.FieldByName(nome).AsString(); }
    static std::string Montante(const char* mascara, rtl::Currency valor) {
        return rtl::FormatCurr(mascara, valor);
    }
    void Linha(std::string_view linha) {
        texto_.append(linha);
        texto_ += "\r\n";
    }

    // Writes 16 lines, those holding nothing but a printer code included. ImpressoDaVisualizacao
    // recognises a new form by the escape and "0" that open the first one, so that line has to
    // stay first. On a repeated header the postal code moves from column 57 to 66.
    void Cabecalho(bool repetido) {
        Linha(kEsc + "0");
        Linha(kEsc + "2");
        Linha(kEsc + "G");
        Linha(kEsc + "\x12" + Brancos(69) + RetRec(rtl::FormatFloat("#######0", numero_), 8));
        Linha(kEsc + "H");
        Linha("");
        Linha(Brancos(60) + RetSpace(Campo("CODIGO_NATUREZA_OPERACAO"), 7));
        Linha(Brancos(60) + Data(nota_, "DATA_EMISSAO"));
        Linha("");
        Linha("");
        Linha(Brancos(8) + RetSpace(Campo("RAZAO_SOCIAL_CLIENTE"), 44) +
              Brancos(repetido ? 13 : 4) + Campo("CEP_CLIENTE"));
        Linha(Brancos(8) + RetSpace(Campo("ENDERECO_CLIENTE"), 35) + Brancos(13) +
              RetSpace(Campo("BAIRRO_CLIENTE"), 17));
        Linha(Brancos(8) + RetSpace(Campo("CIDADE_CLIENTE"), 27) + Brancos(21) +
              Campo("UF_CLIENTE"));
        // The 3-3-3-2 mask for anyone but a company, as the form prints it.
        Linha(Brancos(8) +
              RetSpace(FormataCnpjCpf(Campo("CGC_CLIENTE"), Campo("TIPO_PESSOA")), 23) +
              Brancos(24) + RetSpace(Campo("INSCRICAO_ESTADUAL_CLIENTE"), 16));
        Linha("");
        Linha("");
    }

    // The columns change meaning with TIPO. For a discount, VALOR_UNITARIO holds the percentage;
    // for a title it holds the amount, and DESCRICAO the due date or C/APRES. Item and discount
    // widths both add up to 70: 1+8+1+38+1+9+2+10 and 2+40+16+12.
    void Registro(const db::Query& l) {
        const std::string tipo = l.FieldByName("TIPO").AsString();
        const std::string descricao = l.FieldByName("DESCRICAO").AsString();
        const double unitario = l.FieldByName("VALOR_UNITARIO").AsFloat();
        const rtl::Currency total = rtl::CurrencyOf(l.FieldByName("VALOR_TOTAL").Value());
        if (tipo == "I") {
            Linha(" " +
                  RetRec(rtl::FormatFloat("#,###,##0", l.FieldByName("QUANTIDADE").AsFloat()), 8) +
                  " " + RetSpace(descricao, 38) + " " +
                  RetRec(rtl::FormatFloat("##,###,##0.0000", unitario), 9) + "  " +
                  RetRec(Montante("#,###,##0.00", total), 10));
            // Items alone feed the carried amount; discounts and titles leave it unchanged.
            carregado_ += total;
        } else if (tipo == "D") {
            Linha(
                "  " +
                RetSpace(descricao + " (" + RetRec(rtl::FormatFloat("##0.00%", unitario), 7) + " )",
                         40) +
                Brancos(16) + RetRec(Montante("##,###,##0.00", total), 12));
        } else {
            // The heading is one line more than Monta counts for a row, so both counters are
            // raised here. The flag keeps it to one heading per note, even across pages.
            if (primeiroTitulo_) {
                Linha(Brancos(12) + "VENCIMENTO(s):");
                ++pagina_;
                ++formulario_;
                primeiroTitulo_ = false;
            }
            Linha(Brancos(13) + descricao + "  -  " +
                  RetRec(rtl::FormatFloat("##,###,##0.00", unitario), 12));
        }
    }

    // The body observations in three lines of 55 and the note's total.
    void Fecho() {
        const std::string total = RetRec(
            rtl::FormatFloat("#,###,##0.00", nota_.FieldByName("VALOR_TOTAL").AsFloat()), 12);
        const std::string obs = TextoEmUmaLinha(Campo("OBSERVACAO_NOTA"));
        // Both branches write exactly three lines, with the total on the third, since the padding
        // after Fecho counts on that.
        if (obs.empty()) {
            Linha("");
            Linha("");
            Linha(Brancos(58) + total);
            return;
        }
        // Pieces start at 1, 56 and 111; characters past 165 aren't printed.
        Linha(" " + rtl::Copy(obs, 1, 55));
        Linha(" " + RetSpace(rtl::Copy(obs, 56, 55), 55));
        Linha(" " + RetSpace(rtl::Copy(obs, 111, 55), 55) + " " + total);
    }

    const db::Query& nota_;
    double numero_;
    std::string texto_;
    int formulario_ = 0;
    int pagina_ = 0;
    bool transporte_ = false;
    bool primeiroTitulo_ = true;
    rtl::Currency carregado_;
};

// With the component's preview on, the form's lines are shown first (one
// page a form, without the printer codes); true when the person printed
// them from the preview window.
bool ImpressoDaVisualizacao(textprint::TextPrinter& rd, const std::string& texto) {
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 80;
    rd.Abrir();
    int linha = 0;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fim = texto.find("\r\n", inicio);
        if (fim == std::string::npos)
            fim = texto.size();
        // Without a closing line break the rest of the text is the last line, and fim + 2 then
        // lies past the end and stops the loop.
        std::string l = texto.substr(inicio, fim - inicio);
        inicio = fim + 2;
        // The linha > 0 test keeps the first header from opening an empty page ahead of itself.
        if (l.rfind(kEsc + "0", 0) == 0 && linha > 0) {
            rd.Novapagina();
            linha = 0;
        }
        // Lines that hold only codes or blanks are counted though not printed, which keeps the
        // rows below them in place.
        ++linha;
        std::string visivel;
        for (std::size_t i = 0; i < l.size(); ++i) {
            // Drops the escape and the one character after it, enough for the codes Cabecalho
            // writes.
            if (l[i] == '\x1b') {
                ++i;
                continue;
            }
            visivel += l[i];
        }
        if (!rtl::Trim(visivel).empty())
            rd.Imp(linha, 1, visivel);
    }
    return rd.Hold().has_value();
}

}  // namespace

}  // namespace velta::printing

// Composes the text without touching the printer or changing the database. linhas must be open
// with the columns of kLinhas; it is read from its first row whatever its position.
std::string TextoNotaZubertal(const velta::db::Query& nota, double numero,
                              velta::db::Query& linhas) {
    return velta::printing::TextoZubertal(nota, numero).Monta(linhas);
}

void impressao_nota_avulsa_zubertal(velta::ui::Component* /*owner*/,
                                    velta::textprint::TextPrinter& RDprint) {
    using namespace velta;
    using namespace velta::printing;
    db::Database& base = framework::DataBase();
    db::Query notas("Q_Nota");
    notas.SQL().SetText(kNotas);
    notas.Open();
    notas.First();
    // Nothing selected: nothing goes to the printer.
    if (notas.Eof())
        return;
    const double numero = notas.FieldByName("NOTA_SAIDA").AsFloat();
    db::Query linhas("Q_Linhas");
    // The one value bound to seq_nota serves all three parts of the union.
    AbreDaNota(linhas, notas, kLinhas, "seq_nota");
    const std::string texto = TextoNotaZubertal(notas, numero, linhas);
    // Leaving the preview without printing ends here, before the file, the spool and the mark, so
    // the note keeps its state.
    if (RDprint.OpcoesPreview.Preview && !ImpressoDaVisualizacao(RDprint, texto))
        return;
    // The form is composed in UTF-8, where an accented letter takes two bytes; in Windows-1252 it
    // takes one, so columns stay aligned on the printer.
    const std::string bytes = rtl::Utf8ToWin1252(texto);
    const std::string arquivo = os::TemporaryFolder() + "Nota.txt";
    if (!os::WriteNewFile(arquivo, bytes))
        throw rtl::Exception("Não foi possível gravar o arquivo " + arquivo + ".");
    report::SpoolTarget destino = RDprint.Target();
    // Raw, so that the escape codes reach the printer as written instead of being drawn as text.
    destino.raw = true;
    destino.picture.clear();
    // Read before the delivery; it decides in kMarca whether the note keeps its series.
    const bool controla = ValorConfiguracao("controla_formulario") == rtl::Variant(1);
    {
        // The job first: a spool that fails reaches the caller, nothing marked.
        TransacaoNota entrega(base);
        EntregaNumerada(textprint::SpoolJob(bytes, destino), entrega,
                        Numeracao("nota " + rtl::FormatFloat("000000", numero)));
    }
    // The block above ends the delivery's transaction before this one begins. An exception there
    // skips the update, and one in the update skips Confirma.
    TransacaoNota transacao(base);
    db::Params p;
    p.CreateParam("controla").SetValue(rtl::Variant(controla ? 1 : 0));
    p.CreateParam("sequencial_nota_saida")
        .SetValue(notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    base.ExecSQL(kMarca, p);
    transacao.Confirma();
}

void ex_impressao_nota_avulsa_zubertal(void* owner, void* RDprint) {
    impressao_nota_avulsa_zubertal(static_cast<velta::ui::Component*>(owner),
                                   *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
