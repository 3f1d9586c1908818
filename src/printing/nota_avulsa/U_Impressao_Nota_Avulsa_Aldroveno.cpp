/*
 * Prints standalone notes on one form, or passes the whole selection to another form according to
 * its highest company number. For its own form, ImprimeNotasAvulsas calls back with a note and its
 * number, and a NotaAldroveno prints it. That class takes its item handling from ItensMoldura and
 * overrides the item row and the closing and opening of a sheet, so the first sheet is laid out by
 * Imprime and continued ones by the overrides. Both share Destinatario and the document text
 * stored at the start.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Aldroveno.h"

#include <string>
#include <vector>

#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/AreasProdutoServico.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_avulsa/MolduraNotaAvulsa.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Darvimo.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Purvenzo.h"

namespace velta::printing {

namespace {

using textprint::Style;

const char* const kTag = "/*PRG #6418*/";

// The packaging declaration; the return point of the empty packages is the
// setting TEXTO_DEVOLUCAO_EMBALAGEM.
const char* const kDeclaracao =
    "Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para "
    "suportar os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em "
    "vigor.Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:";

// Everything but the tag keeps the defaults of LayoutMoldura.
const LayoutMoldura kMoldura = [] {
    LayoutMoldura l;
    l.tag = kTag;
    return l;
}();

// Built for row 42, the same row Imprime gives to the totals boxes; the two must change together.
const std::vector<TextoFixo> kAsteriscos = AsteriscosAldroveno(42);

class NotaAldroveno : public ItensMoldura {
public:
    NotaAldroveno(textprint::TextPrinter& rd, db::Query& nota, double numero)
        : ItensMoldura(rd, nota, numero, kMoldura) {}

    void Imprime() {
        // Items are opened before anything prints. The document is formatted once and must be
        // stored before Destinatario, which prints it here and again on each continued sheet.
        AbreItens();
        documento_ = FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA"));
        rd_.Imp(2, 63, "XX");
        Destinatario(rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
        // Printed here and not in Destinatario, so AbreFolha doesn't repeat it on continued
        // sheets.
        rd_.Imp(14, 63, InscricaoCliente(nota_));
        ImprimeTitulosAldroveno(rd_, nota_, numero_, 17);
        Itens();
        // Observations run down from row 36, above the boxes at row 42.
        int linha = 36;
        for (const std::string& t : Trechos(TextoEmUmaLinha(Texto("OBSERVACOES_CORPO")), 90, 4))
            rd_.Imp(linha++, 7, t);
        ImprimeCaixasAldroveno(rd_, nota_, 42, Valor("TOTAL_PRODUTOS"), Valor("VALOR_TOTAL"),
                               false);
        // lote_ is held by the base class and read only after Itens. The declaration and the
        // additional observations both start on row 54, so just one of them may print.
        if (lote_)
            Declaracao();
        else
            ImprimeAdicionais42(rd_, nota_, 54, 1, 42, false);
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    std::string Valor(const char* campo) const { return printing::Valor(nota_.FieldByName(campo)); }

    // The nature and the addressee, as the first and the next sheets show
    // them.
    void Destinatario(const std::string& natureza) {
        rd_.Imp(7, 1, natureza);
        rd_.Imp(7, 33, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(10, 2, Texto("NOME_CLIENTE"));
        rd_.Imp(10, 63, documento_);
        rd_.Imp(10, 86, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(12, 2, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(12, 48, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(12, 73, Texto("CEP_CLIENTE"));
        rd_.Imp(12, 86, Data(nota_, "DATA_SAIDA"));
        rd_.Imp(14, 2, Texto("CIDADE_CLIENTE"));
        rd_.Imp(14, 45, Texto("FONE_CLIENTE"));
        rd_.Imp(14, 59, Texto("UF_CLIENTE"));
    }

    void LinhaItem(CamposPorNome& item, int linha) override {
        // A null code leaves the column blank instead of being formatted as a number. The
        // description is not printed by this override.
        if (!item("CODIGO_PRODUTO").IsNull())
            rd_.ImpCampo(linha, 1,
                         RetRec(rtl::FormatFloat("#####", item("CODIGO_PRODUTO").AsFloat()), 5));
        rd_.Imp(linha, 48, item("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd_.Imp(linha, 52, rtl::Copy(item("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        rd_.ImpCampo(linha, 53,
                     RetRec(rtl::FormatFloat("00#.###", item("QUANTIDADE").AsFloat()), 7));
        rd_.ImpCampo(linha, 65,
                     RetRec(rtl::FormatFloat("###,##0.0000", item("VALOR_UNITARIO").AsFloat()), 8));
        rd_.ImpCampo(linha, 79, RetRec(printing::Valor(item("VALOR_TOTAL")), 10));
        rd_.ImpCampo(linha, 94, rtl::FormatFloat("#0", item("ICMS").AsFloat()));
    }
    // A sheet that continues shows asterisks instead of amounts, with the note number at its foot.
    void FechaFolha() override {
        ImprimeTextos(rd_, kAsteriscos);
        rd_.Imp(63, 5, NumeroCurto(numero_));
    }
    // Unlike the first sheet, the nature here starts with its code, such as "5102-VENDA", and that
    // joined text is cut at 25 characters. The number is padded to six digits: 1234 prints as
    // 001234.
    void AbreFolha() override {
        rd_.Imp(2, 63, "XX");
        rd_.ImpCampo(2, 86, rtl::FormatFloat("000000", numero_));
        Destinatario(rtl::Copy(
            Texto("CODIGO_NATUREZA_OPERACAO") + "-" + Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
    }

    // Seven pieces of 60 from line 54, the next six a blank in front.
    void Declaracao() {
        const std::string texto =
            std::string(kDeclaracao) + ValorConfiguracao("TEXTO_DEVOLUCAO_EMBALAGEM").AsString();
        // Six pieces of 60 and a last one of 40 cover 400 characters on rows 54 to 60; a longer
        // setting text is cut there.
        for (int i = 0; i < 7; ++i) {
            const std::string parte = rtl::Copy(texto, 60 * i + 1, i < 6 ? 60 : 40);
            rd_.ImpF(54 + i, 2, (i > 0 ? " " : "") + parte, Style::comp17);
        }
    }

    // Kept as a member because AbreFolha needs it after Imprime has printed the first sheet.
    std::string documento_;
};

}  // namespace

}  // namespace velta::printing

void impressao_nota_avulsa_aldroveno(velta::ui::Component* owner,
                                     velta::textprint::TextPrinter& RDprint) {
    using namespace velta::printing;
    // The highest company of the selection decides for all its notes, so a mixed selection is not
    // split between forms.
    const int empresa = MaiorEmpresaDaSelecao();
    if (empresa == 3 || empresa == 7) {
        if (empresa == 3)
            impressao_nota_avulsa_purvenzo(owner, RDprint);
        else
            impressao_nota_avulsa_darvimo(owner, RDprint);
        // Raised after the other form has returned, so nothing below prints the selection a second
        // time. Callers must expect this exception even when that form printed normally.
        velta::rtl::Abort();
    }
    ConsultaNotaAvulsa consulta;
    consulta.tag = kTag;
    consulta.propriedadeAgricola = true;
    NumeroNotaAvulsa regra;
    regra.numeraComZero = true;
    regra.seisDigitos = true;
    regra.marcaUf = true;
    regra.dialogo = false;
    regra.setup = true;
    // The line spacing is whatever the printer component is already set to; the other page values
    // are fixed here.
    PaginaNotaAvulsa pagina{66, 166, velta::textprint::Pitch::S12cpp, RDprint.TamanhoQteLPP};
    ImprimeNotasAvulsas(owner, RDprint, pagina, consulta, regra,
                        [&](velta::db::Query& nota, double numero) {
                            NotaAldroveno(RDprint, nota, numero).Imprime();
                        });
}

// Both pointers must come from exactly these types, and RDprint must not be null.
void ex_impressao_nota_avulsa_aldroveno(void* owner, void* RDprint) {
    impressao_nota_avulsa_aldroveno(static_cast<velta::ui::Component*>(owner),
                                    *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
