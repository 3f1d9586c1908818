#include "printing/duplicata/U_Impressao_Duplicata_Aldroveno.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "printing/duplicata/Duplicatas.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

using namespace velta;
using namespace velta::printing;
using velta::textprint::Style;

namespace {

const char* const kIndice =
    "SELECT velta_fin.valor_indice( t.codigo_indice, n.data_emissao) valor_indice,\n"
    "       i.mascara, i.descricao\n"
    "  FROM velta_fin.titulo_receber t\n"
    "  JOIN velta_fin.relacionamento_titulo_receber rt\n"
    "    ON rt.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
    "  JOIN velta_ven.pedido p ON p.sequencial_pedido = rt.sequencial_pedido\n"
    "  JOIN velta_mat.nota_saida n ON n.sequencial_pedido = p.sequencial_pedido\n"
    "  JOIN velta_fin.indice i ON i.codigo_indice = t.codigo_indice\n"
    " WHERE t.sequencial_titulo_receber = :p_sequencial_titulo_receber\n";

class Aldroveno {
public:
    explicit Aldroveno(TF_Nota_Faturada& tela)
        : f_(tela),
          rd_(tela.RDPrintDup),
          q_(tela.Q_Impressao_Duplicata_Aldroveno),
          sqlDesenho_(q_.SQL().Text()) {}
    // The fallback's text does not outlive the call.
    ~Aldroveno() {
        try {
            q_.Close();
            q_.SQL().SetText(sqlDesenho_);
        } catch (...) {
        }
    }
    Aldroveno(const Aldroveno&) = delete;
    Aldroveno& operator=(const Aldroveno&) = delete;

    void Imprime() {
        q_.Close();
        q_.Open();
        if (q_.IsEmpty() && f_.Q_Nota_Fiscal.Active() && !f_.Q_Nota_Fiscal.IsEmpty()) {
            db::Query& marchant = f_.Q_VerificaMarchant;
            marchant.Close();
            marchant.ParamByName("SEQUENCIAL_ROMANEIO")
                .SetValue(f_.Q_Nota_Fiscal.FieldByName("SEQUENCIAL_ROMANEIO").Value());
            marchant.Open();
            if (marchant.FieldByName("QUANTIDADE").AsFloat() > 0) {
                q_.Close();
                q_.SQL().SetText(f_.Q_DuplicataSemTitulo.SQL().Text());
                q_.SQL().Add(
                    "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE "
                    "CHAVE = 0) ");
                q_.SQL().Add("order by nf.nota_saida");
                q_.Open();
            }
        }
        for (q_.First(); !q_.Eof(); q_.Next())
            Duplicata();
    }

private:
    // A column of the bill row; the fallback rows of notes without titles
    // lack some, and print the row's own columns instead.
    std::string Texto(const char* campo, const char* senao = nullptr) const {
        if (const db::Field* f = q_.FindField(campo))
            return f->AsString();
        return senao != nullptr ? Texto(senao) : std::string();
    }
    rtl::Currency Quantia(const char* campo, const char* senao) const {
        if (const db::Field* f = q_.FindField(campo))
            return rtl::CurrencyOf(f->Value());
        return senao != nullptr ? Quantia(senao, nullptr) : rtl::Currency();
    }

    // The title's index value; 1 for a title without index or without a
    // value for the note's date.
    double FatorIndice() const {
        const db::Field* titulo = q_.FindField("SEQUENCIAL_TITULO_RECEBER");
        if (titulo == nullptr || titulo->IsNull())
            return 1;
        db::Params p;
        p.CreateParam("p_sequencial_titulo_receber").SetAsFloat(titulo->AsFloat());
        const auto linha = framework::FirstRow(kIndice, p);
        if (!linha || linha->Field("VALOR_INDICE").IsNull())
            return 1;
        return linha->Field("VALOR_INDICE").AsFloat();
    }

    void Duplicata() {
        const rtl::Currency valor = Quantia("VALOR_DUPLICATA", "VALOR").Times(FatorIndice());
        rd_.ContaPassoFonte = false;
        rd_.Abrir();
        if (!rd_.Setup())
            return;
        const double emissao = q_.FieldByName("DATA_EMISSAO").AsDateTime();
        rd_.Imp(7, 39, DataPorExtenso(emissao));
        rd_.Imp(12, 3, "R$");
        rd_.ImpCampo(12, 5, RetRec(ValorDuplicata(Quantia("VALOR_NOTA_SAIDA", "VALOR")), 10));
        rd_.Imp(12, 16, Texto("NOTA_SAIDA"));
        rd_.Imp(12, 28, "R$");
        rd_.ImpCampo(12, 30, RetRec(ValorDuplicata(valor), 10));
        rd_.Imp(12, 41, Texto("NUMERO_TITULO"));
        rd_.ImpF(12, 53, VencimentoOuApresentacao(q_), Style::comp12);
        rd_.ImpCampo(14, 28, ValorDuplicata(Quantia("DESCONTO", nullptr)));
        rd_.ImpF(14, 43, "_", Style::comp12);
        if (q_.FieldByName("DATA_DESCONTO").IsNull())
            rd_.ImpF(14, 50, "_", Style::comp12);
        else
            rd_.Imp(14, 50, Data(q_, "DATA_DESCONTO"));
        rd_.Imp(18, 27, Texto("RAZAO_SOCIAL"));
        rd_.Imp(19, 27, Texto("ENDERECO_COBRANCA", "ENDERECO"));
        const std::string praca = Texto("PRACA_PAGAMENTO", "DESCRICAO");
        rd_.Imp(20, 27, praca);
        rd_.ImpF(20, 63, Texto("UF_COBRANCA", "UF") + " ", Style::comp17);
        rd_.Imp(21, 27, praca);
        rd_.ImpF(21, 63, Texto("CEP_COBRANCA", "CEP"), Style::comp17);
        const std::string cgc = Texto("CGC");
        const std::string tipo = q_.FindField("TIPO_PESSOA") != nullptr
                                     ? Texto("TIPO_PESSOA")
                                     : (cgc.size() >= 14 ? "J" : "F");
        rd_.ImpF(22, 27, tipo == "J" ? FormataCnpjDuplicata(cgc) : FormataCpfDuplicata(cgc),
                 Style::comp17);
        rd_.ImpF(22, 59, Texto("INSCRICAO_ESTADUAL"), Style::comp17);
        ImprimeExtenso(rd_, f_, valor, 24, 28);
        if (q_.FindField("MORA_DIARIA") != nullptr)
            rd_.ImpCampo(30, 27, RetRec(ValorDuplicata(Quantia("MORA_DIARIA", nullptr)), 5));
        rd_.Imp(32, 23, rtl::FormatDateTime("dd", emissao));
        rd_.Imp(32, 29, rtl::FormatDateTime("mm", emissao));
        rd_.Imp(32, 35, rtl::FormatDateTime("yyyy", emissao));
        rd_.Fechar();
    }

    TF_Nota_Faturada& f_;
    textprint::TextPrinter& rd_;
    db::Query& q_;
    std::string sqlDesenho_;
};

}  // namespace

void impressao_duplicata_aldroveno(TF_Nota_Faturada** F_Nota_Faturada) {
    Aldroveno(**F_Nota_Faturada).Imprime();
}

void ex_impressao_duplicata_aldroveno(void* F_Nota_Faturada) {
    impressao_duplicata_aldroveno(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
