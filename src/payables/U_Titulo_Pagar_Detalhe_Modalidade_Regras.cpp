// The dialog's field rules (the bank's table through the one engine), the
// closing fill-ins of payee, payer and drawer, and the forms of entry.

#include "framework/global/Lookups.h"
#include "payables/ConsultaPagar.h"
#include "payables/RegrasBancoModalidade.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

bool Vazio(const db::Field& f) {
    return f.IsNull() || f.AsString().empty();
}

// The title's column (Null when the list has no such column or no title).
rtl::Variant DoTitulo(const TF_Titulo_Pagar_Detalhe* detalhe, const char* coluna) {
    const TF_Titulo_Pagar* lista = detalhe != nullptr ? detalhe->Lista() : nullptr;
    if (lista == nullptr || !lista->Q_TituloPagar.Active())
        return rtl::Variant::Null();
    const db::Field* f = lista->Q_TituloPagar.FindField(coluna);
    return f != nullptr ? f->Value() : rtl::Variant::Null();
}

// The payee control of each bank: hidden, a new row's payee name is emptied;
// and its document control: hidden, the document is emptied.
struct ControlesFavorecido {
    int banco;
    int leiaute;
    const char* nome;
    const char* documento;
};
constexpr ControlesFavorecido kFavorecidos[] = {
    {1, -1, "pnlFavorecidoBB", "pnlDadosFavorecidoBB"},
    {33, -1, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"},
    {237, 0, "TabBradesco", "TabBradesco"},
    {237, 1, "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco"},
    {341, -1, "pnlFavorecidoItau", "pnlDadosFavorecidoItau"},
    {356, -1, "pnlFavorecidoReal", "pnlDadosFavorecidoReal"},
    {399, -1, "TabHSBC", "TabHSBC"},
    {409, -1, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"},
    {745, -1, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"},
};

}  // namespace

db::Dataset* TF_Titulo_Pagar_Detalhe_Modalidade::Linha() const {
    return Detalhe() != nullptr ? &Detalhe()->Q_Titulo_Modalidade : nullptr;
}

int TF_Titulo_Pagar_Detalhe_Modalidade::BancoDaLinha() const {
    const db::Dataset* q = Linha();
    return q != nullptr && q->Active()
               ? static_cast<int>(NumeroDe(q->FieldByName("CODIGO_BANCO_MODALIDADE").Value()))
               : 0;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposModalidade() {
    db::Dataset* q = Linha();
    if (q == nullptr || !q->Active())
        return;
    // 1.
    Controle<TabSheet>("TabPix").SetTabVisible(false);
    Controle<Panel>("pnlObservacao").SetVisible(false);
    // 2.
    const int banco = BancoDaLinha();
    if (const RegrasBanco* regras = RegrasDoBanco(banco, leiaute_pagfor)) {
        AmbienteRegras a;
        a.form = this;
        a.linha = q;
        a.favorecidoTitulo = NumeroDe(DoTitulo(Detalhe(), "CODIGO_FAVORECIDO"));
        a.montaGrade = [this] { MontaGradeBoleto(); };
        a.entradaContaTributo = [this](const std::string& t) { AjustaEntradaContaTributo(t); };
        a.habilitaBotao = [this](const std::string& grupo, int botao, bool habilitado) {
            botoes_[grupo][botao] = habilitado;
        };
        if (banco == 33) {
            const std::string texto = Controle<DBComboBox>("dbFormaLancamentoSantander").Text();
            a.descricao =
                !texto.empty() ? texto : q->FieldByName("DESCRICAO_MODALIDADE").AsString();
            PageControl1.SetActivePage(&TabSantander);
        }
        AplicaRegrasBanco(*regras, a);
        if (banco == 33)
            Controle<Panel>("pnlObservacao").SetVisible(a.observacao);
    }
    if (QuatroBancos(banco)) {
        AjustaPaginasQuatroBancos(banco);
        PreparaCamposQuatroBancos(banco);
    }
    // 3.
    FechamentoRegras();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FechamentoRegras() {
    db::Dataset& q = *Linha();
    const bool inserindo = q.State() == db::DatasetState::Insert;
    const TF_Titulo_Pagar_Detalhe* d = Detalhe();
    const auto visivel = [this](const char* nome) {
        Control& c = ControleBanco(nome);
        auto* t = dynamic_cast<TabSheet*>(&c);
        return t != nullptr ? t->TabVisible() : c.Visible();
    };
    const auto algum = [&visivel](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            if (visivel(n))
                return true;
        return false;
    };
    // 1.
    if (inserindo && Vazio(q.FieldByName("RAZAO_SOCIAL_FAVORECIDO")) &&
        algum({"pnlFavorecidoBradesco", "pnlFavorecidoBB", "pnlFavorecidoReal",
               "pnlFavorecidoSantander", "pnlFavorecidoUnb", "pnlFavorecidoCtb", "TabBradesco",
               "TabBradescoCNAB240", "TabHSBC"}))
        q.FieldByName("RAZAO_SOCIAL_FAVORECIDO").SetValue(DoTitulo(d, "RAZAO_SOCIAL_FORNECEDOR"));
    // 2.
    const bool itau = visivel("pnlFavorecidoItau");
    if (itau) {
        const auto empresa = LinhaPagar(
            "select /*PRG #6018 */ cgc, razao_social, tipo_pessoa from velta_fis.empresa where"
            " codigo_empresa = :codigo_empresa",
            {{"codigo_empresa", rtl::Variant(NumeroDe(DoTitulo(d, "CODIGO_EMPRESA_LOCAL")))}});
        if (Vazio(q.FieldByName("RAZAO_SOCIAL_SACADOR")))
            q.FieldByName("RAZAO_SOCIAL_SACADOR")
                .SetValue(q.FieldByName("RAZAO_SOCIAL_FAVORECIDO").Value());
        if (empresa && Vazio(q.FieldByName("RAZAO_SOCIAL_PAGADOR"))) {
            q.FieldByName("RAZAO_SOCIAL_PAGADOR").SetValue(empresa->Field("razao_social"));
            q.FieldByName("TIPO_PESSOA_PAGADOR").SetValue(empresa->Field("tipo_pessoa"));
            q.FieldByName("CNPJ_CPF_PAGADOR").SetValue(empresa->Field("cgc"));
        }
    }
    // 3.
    if (inserindo && Vazio(q.FieldByName("CNPJ_CPF_FAVORECIDO")) &&
        algum({"TabHSBC", "TabBradesco", "pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal",
               "pnlDadosFavorecidoUnb", "pnlDadosFavorecidoCtb", "pnlFavorecidoSantander",
               "pnlFavorecidoBradesco"})) {
        q.FieldByName("TIPO_PESSOA_FAVORECIDO").SetValue(DoTitulo(d, "TIPO_PESSOA_FORNECEDOR"));
        q.FieldByName("CNPJ_CPF_FAVORECIDO").SetValue(DoTitulo(d, "CGC_FORNECEDOR"));
    }
    // 4.
    if (itau && Vazio(q.FieldByName("CNPJ_CPF_SACADOR"))) {
        q.FieldByName("TIPO_PESSOA_SACADOR")
            .SetValue(q.FieldByName("TIPO_PESSOA_FAVORECIDO").Value());
        q.FieldByName("CNPJ_CPF_SACADOR").SetValue(q.FieldByName("CNPJ_CPF_FAVORECIDO").Value());
    }
    // 5. A title with a payee of its own.
    if (inserindo && NumeroDe(DoTitulo(d, "CODIGO_FAVORECIDO")) != 0) {
        q.FieldByName("TIPO_PESSOA_FAVORECIDO").SetValue(DoTitulo(d, "TIPO_PESSOA_FORNECEDOR"));
        const rtl::Variant cgc = DoTitulo(d, "CGC_FAVORECIDO");
        q.FieldByName("CNPJ_CPF_FAVORECIDO").SetAsString(cgc.IsNull() ? "" : cgc.AsString());
        for (auto [coluna, origem] :
             {std::pair{"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE"},
              std::pair{"CODIGO_AGENCIA_FORNECEDOR", "AGENCIA_FAVORECIDO_CCE"},
              std::pair{"CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE"},
              std::pair{"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_CCE"},
              std::pair{"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_FAVORECIDO_CCE"},
              std::pair{"RAZAO_SOCIAL_FAVORECIDO", "RAZAO_FAVORECIDO"}})
            q.FieldByName(coluna).SetValue(DoTitulo(d, origem));
    }
    // 6., 7.
    if (!inserindo)
        return;
    const int banco = BancoDaLinha();
    const int leiaute = banco == 237 ? (leiaute_pagfor == "CNAB 240" ? 1 : 0) : -1;
    for (const ControlesFavorecido& c : kFavorecidos) {
        if (c.banco != banco || c.leiaute != leiaute)
            continue;
        if (!q.FieldByName("RAZAO_SOCIAL_FAVORECIDO").IsNull() && !visivel(c.nome))
            q.FieldByName("RAZAO_SOCIAL_FAVORECIDO").SetAsString("");
        if (!q.FieldByName("CNPJ_CPF_FAVORECIDO").IsNull() && !visivel(c.documento)) {
            q.FieldByName("TIPO_PESSOA_FAVORECIDO").SetAsString("");
            q.FieldByName("CNPJ_CPF_FAVORECIDO").SetAsString("");
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormaLancamentoChange(Component* Sender) {
    db::Dataset* linha = Linha();
    auto* seletor = dynamic_cast<DBComboBox*>(Sender);
    if (linha == nullptr || seletor == nullptr)
        return;
    db::Dataset& q = *linha;
    const FormasBanco* formas = nullptr;
    for (const FormasBanco& f : TabelasFormasBanco())
        if (seletor->Name() == f.seletor)
            formas = &f;
    if (formas == nullptr)
        return;
    const int banco = BancoDaLinha();
    const bool escreve = !formas->soBanco || banco == formas->banco;
    const int indice = seletor->ItemIndex();
    // A selector repainted with a text that is none of its items (the row
    // changed elsewhere) is no choice of a form of entry.
    if (indice < 0)
        return;
    const ItemForma* item = indice >= 0 && indice < static_cast<int>(formas->itens.size())
                                ? &formas->itens[indice]
                                : nullptr;
    if (escreve) {
        for (const Escrita& e : formas->preset)
            AplicaEscrita(e, q);
        const bool editando =
            q.State() == db::DatasetState::Edit || q.State() == db::DatasetState::Insert;
        // Santander: the payee's bank afresh, from the row, the supplier or
        // the supplier entity's account.
        if (formas->banco == 33 && editando && banco == 33 && indice > 0) {
            const auto padrao = LinhaPagar(
                "SELECT /*PRG #6018 */ NVL((SELECT M.CODIGO_BANCO_FORNECEDOR FROM"
                " VELTA_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.ID_TITULO_PAGAR_MODALIDADE ="
                " :titulo_modalidade), NVL(F.CODIGO_BANCO, (SELECT MIN(C.CODIGO_BANCO) FROM"
                " VELTA_FIN.CONTA_CORRENTE_ENTIDADE C WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND"
                " C.ATIVA = 1))) CODIGO_BANCO FROM VELTA_FIN.TITULO_PAGAR T JOIN"
                " VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR WHERE"
                " T.SEQUENCIAL_TITULO_PAGAR = :titulo",
                {{"titulo_modalidade",
                  rtl::Variant(q.FieldByName("ID_TITULO_PAGAR_MODALIDADE").AsString())},
                 {"titulo", rtl::Variant(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString())}});
            if (padrao) {
                q.FieldByName("CODIGO_BANCO_FORNECEDOR").SetValue(padrao->values.at(0));
                const rtl::Variant nome = RetornaValorCampo(
                    "VELTA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", padrao->values.at(0));
                q.FieldByName("BANCO_CREDITO")
                    .SetAsString(nome.IsNullOrEmpty() ? "" : nome.AsString());
            }
        }
        if (item != nullptr && item->codigo != nullptr) {
            q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(item->codigo);
            for (const Escrita& e : item->escritas)
                AplicaEscrita(e, q);
            if ((item->flags & ChaveFornecedor) != 0) {
                const rtl::Variant fornecedor = DoTitulo(Detalhe(), "CODIGO_FORNECEDOR");
                for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"}) {
                    if (!Vazio(q.FieldByName(c)))
                        continue;
                    const rtl::Variant v = RetornaValorCampo("VELTA_MAT.Fornecedor", c,
                                                             "Codigo_Fornecedor", "", fornecedor);
                    q.FieldByName(c).SetAsString(v.IsNullOrEmpty() ? "" : v.AsString());
                }
            }
            AmbienteRegras a;
            a.form = this;
            a.linha = &q;
            for (const Ajuste& j : item->ajustes)
                AplicaAjuste(j, a);
            if ((item->flags & SantanderContaCorrente) != 0 &&
                NumeroDe(q.FieldByName("CODIGO_BANCO_FORNECEDOR").Value()) != 33) {
                MessageBox(
                    "Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco "
                    "Santander para efetuar o pagamento!!",
                    ".:: Somente Transferência Bancária ::.", MB_OK | MB_ICONINFORMATION);
                q.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsFloat(33);
            }
        }
        if (formas->banco == 33 && (item == nullptr || (item->flags & ObservacaoPagfor) == 0) &&
            !DoTitulo(Detalhe(), "OBSERVACAO_PAGFOR").IsNullOrEmpty())
            MessageBox(
                "Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade "
                "selecionada não permite o envio.\nPor Favor verificar.",
                ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        if (formas->limpaInssExceto16 && q.FieldByName("MODALIDADE_PAGAMENTO").AsString() != "16")
            for (const char* c : {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
                q.FieldByName(c).Clear();
    }
    if (formas->regras)
        AjustaCamposModalidade();
}
