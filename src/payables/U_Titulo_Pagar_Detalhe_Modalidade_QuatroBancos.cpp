// The tabs of Banrisul, Safra, Sofisa and Sicoob: the page that fits the
// modality code with its enabling and clearing-house presets, the presets
// of a new row, and the payee-bank look-ups of their credit and slip pages.

#include <string>
#include <string_view>

#include "framework/global/Controls.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "payables/ConsultaPagar.h"
#include "payables/PaginasBoletoBanco.h"
#include "payables/RegrasBancoModalidade.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

// What differs by bank. Lists are matched as substrings of their text.
struct QuatroBanco {
    int banco;
    const char* paginas;
    const char* conta;
    const char* boleto;
    const char* contaTributo;  // nullptr: none
    const char* tributo;       // nullptr: none
    const char* pix;           // nullptr: none
    const char* favorecido;
    const char* compensacao;
    const char* bancoConta;   // the credit page's payee-bank edit
    const char* bancoBoleto;  // the slip page's payee-bank edit
    const char* codBarra;     // the slip page's barcode edit
    const char* nomeBanco;    // the slip page's bank-name label
    const char* tipoCodBar;   // the slip page's barcode-type label
    const char* layoutContaTributo;
    const char* exercicio[2];   // label, edit
    const char* referencia[6];  // reference and payment-code controls
    const char* editsConta[5];  // agency, bank, agency digit, account, account digit
    const char* botaoBanco;     // the credit page's bank search button
    // Page rule groups.
    const char* gConta;
    const char* gBoleto;
    const char* gContaTributo;
    const char* gTributo;
    const char* gPix;
    // Preparation rule groups.
    const char* pConta;
    const char* pTributo;
    const char* anteriores;   // previous codes that keep the slip's barcode type
    const char* fixaCamara;   // codes whose clearing house is fixed
    const char* fixaCamaraP;  // the same, on a new row
};

const QuatroBanco kBancos[] = {
    {41,
     "pgcBanrisulTipoDocumentos",
     "tabBanrisulContaCorrente",
     "tabBanrisulTT",
     "tabBanrisulContasTributosComCodigoBarras",
     "tabBanrisulTributo",
     nullptr,
     "PnlBanrisulFavorecido",
     "rgpBanrisulCamaraCompensacao",
     "edtBanrisulBancoFornecedor",
     "edtBanrisulBancoFornecedorTT",
     "edtBanrisulCodBarraTT",
     "LblBancoFornBanrisul",
     "LblTipoCodigoBarraBanrisul",
     "RdGTipoLayoutTributosBanrisul",
     {"LblExercicioBanrisul", "edtExercicioBanrisul"},
     {"lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia",
      "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
      "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"},
     {"edtBanrisulAgenciaFornecedor", "edtBanrisulBancoFornecedor",
      "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaFornecedor",
      "edtBanrisulDigitoContaFornecedor"},
     "btnBanrisulBancoFornecedor",
     "01, 03, 05, 10, 41, 43, 45",
     "20, 30, 31",
     "11",
     "16, 17, 18",
     nullptr,
     "01, 03, 10, 41, 43, 45",
     "16, 17, 18",
     "01, 10, 03, 41, 43, 45",
     "03, 05, 41, 43",
     "03, 41, 43, 10"},
    {422,
     "pgcSafraTipoDocumentos",
     "tabSafraContaCorrente",
     "tabSafraTitulo",
     nullptr,
     nullptr,
     nullptr,
     "PnlSafraFavorecido",
     "rgpSafraCamaraCompensacao",
     "edtSafraBancoFornecedor",
     "edtSafraBancoFornecedorTT",
     "edtSafraCodBarraTT",
     "LblBancoFornSafra",
     "LblTipoCodigoBarraSafra",
     nullptr,
     {nullptr, nullptr},
     {},
     {"edtSafraAgenciaFornecedor", "edtSafraBancoFornecedor", "edtSafraDigitoAgenciaFornecedor",
      "edtSafraContaFornecedor", "edtSafraDigitoContaFornecedor"},
     "btnSafraBancoFornecedor",
     "CC, DOC, TED, CHQ",
     "CAB, COB",
     nullptr,
     nullptr,
     nullptr,
     "CC, DOC, TED, CHQ",
     nullptr,
     nullptr,
     nullptr,
     nullptr},
    {637,
     "pgcSofisaTipoDocumentos",
     "tabSofisaContaCorrente",
     "tabSofisaTT",
     "tabSofisaContasTributosComCodigoBarras",
     "tabSofisaTributo",
     "tabSofisaPIX",
     "pnlSofisaFavorecido",
     "rgpSofisaCamaraCompensacao",
     "edtSofisaBancoFornecedor",
     "edtSofisaBancoFornecedorTT",
     "edtSofisaCodBarraTT",
     "LblBancoFornSofisa",
     "LblTipoCodigoBarraSofisa",
     "RdGTipoLayoutTributosSofisa",
     {"LblExercicioSofisa", "edtExercicioSofisa"},
     {"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
      "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento",
      "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento"},
     {},
     nullptr,
     "01, 03, 04, 05, 41, 43, 44, 50, 70",
     "30, 31",
     "11",
     "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27",
     "45, 47",
     "01, 03, 05, 41, 43, 44, 50, 70",
     "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27",
     "01, 03, 05, 41, 43, 44",
     "03, 41, 43, 44",
     "03, 41, 43, 44"},
    {756,
     "PgCSicoob",
     "TbSCreditoCCSicoob",
     "TbSDupBancariaSicoob",
     "TbSContasTributosComCodigoBarrasSicoob",
     "TbSTributoSicoob",
     nullptr,
     "PnlFavorecidoCPF_CNPJSicoob",
     "cxDBRadioGroup28",
     "DBEdit156",
     "DBEdtCodBancoFornSicoob",
     "EdtCodBarraSicoob",
     "LblBancoFornSicoob",
     "LblTipoCodigoBarraSicoob",
     "RdGTipoLayoutTributosSicoob",
     {"LblExercicioSicoob", "DBEditExercicioSicoob"},
     {"Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob",
      "DBText25"},
     {},
     nullptr,
     "01, 03, 05, 41, 43",
     "30, 31",
     "11",
     "16, 17, 18",
     nullptr,
     "01, 03, 05, 41, 43",
     "16, 17, 18",
     "01, 03, 05, 41, 43",
     "03, 41, 43",
     "03, 41, 43"},
};

const QuatroBanco* DadosDoBanco(int banco) {
    for (const QuatroBanco& b : kBancos)
        if (b.banco == banco)
            return &b;
    return nullptr;
}

bool Na(const char* lista, const std::string& codigo) {
    return lista != nullptr && CodigoNaLista(lista, codigo);
}

bool Vazio(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty();
}

constexpr const char* kColunasBoleto[] = {"CODIGO_BARRA_BOLETO",    "LINHA_DIGITAVEL_BLOCO1",
                                          "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                          "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                                          "DATA_PAGAMENTO_BOLETO"};
constexpr const char* kColunasTributo[] = {"ID_FGTS",
                                           "NUMERO_LACRE_CONECT_SOCIAL",
                                           "DIGITO_LACRE_CONECT_SOCIAL",
                                           "CODIGO_RECEITA_TRIBUTO",
                                           "NUMERO_REFERENCIA_TRIBUTO",
                                           "TIPO_CONTRIBUINTE",
                                           "ID_CONTRIBUINTE",
                                           "NOME_CONTRIBUINTE",
                                           "EXERCICIO",
                                           "VALOR_OUTRAS_ENTIDADES",
                                           "CODIGO_PARAMETRO_PAG_INSS",
                                           "DESCRICAO_PARAMETRO_PAG_INSS",
                                           "ID_PARAMETRO_PAGAMENTO_INSS"};
constexpr const char* kColunasCredito[] = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO",
                                           "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO"};
constexpr const char* kColunasBanco[] = {"CODIGO_BANCO_FORNECEDOR",   "BANCO_CREDITO",
                                         "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                         "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
constexpr const char* kColunasPix[] = {"TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE"};
constexpr const char* kBlocosDatas[] = {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                                        "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4",
                                        "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"};

template <std::size_t N>
void Limpa(db::Dataset& q, const char* const (&colunas)[N]) {
    for (const char* c : colunas)
        q.FieldByName(c).Clear();
}

// The current title's column (Null when there is none).
rtl::Variant DoTituloAtual(const TF_Titulo_Pagar_Detalhe* detalhe, const char* coluna) {
    const TF_Titulo_Pagar* lista = detalhe != nullptr ? detalhe->Lista() : nullptr;
    if (lista == nullptr || !lista->Q_TituloPagar.Active())
        return rtl::Variant::Null();
    const db::Field* f = lista->Q_TituloPagar.FindField(coluna);
    return f != nullptr ? f->Value() : rtl::Variant::Null();
}

}  // namespace

bool TF_Titulo_Pagar_Detalhe_Modalidade::QuatroBancos(int banco) {
    return DadosDoBanco(banco) != nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaPaginasQuatroBancos(int banco) {
    const QuatroBanco& b = *DadosDoBanco(banco);
    db::Dataset& q = *Linha();
    const std::string codigo = q.FieldByName("MODALIDADE_PAGAMENTO").AsString();
    const bool inserindo = q.State() == db::DatasetState::Insert;
    const bool alterando = q.State() == db::DatasetState::Edit;
    const bool editando = inserindo || alterando;
    auto& paginas = Controle<PageControl>(b.paginas);
    // 1.
    paginas.SetVisible(false);
    for (int i = 0; i < paginas.PageCount(); ++i)
        paginas.Pages(i)->SetTabVisible(false);
    Controle<Panel>(b.favorecido).SetVisible(true);
    // 2.
    if ((banco == 41 || banco == 422) && inserindo) {
        q.FieldByName("CODIGO_COMPENSACAO").Clear();
        q.FieldByName("TIPO_CHAVE").Clear();
    }
    const auto mostra = [&](const char* nome) -> TabSheet& {
        auto& p = Controle<TabSheet>(nome);
        paginas.SetVisible(true);
        p.SetTabVisible(true);
        paginas.SetActivePage(&p);
        return p;
    };
    auto& camara = ControleBanco(b.compensacao);
    const auto bancoConta = [&] {
        if (NumeroDe(q.FieldByName("CODIGO_BANCO_FORNECEDOR").Value()) > 0)
            SaidaBancoFornecedorCredito(b.bancoConta);
    };
    const auto contaEditavel = [&] {
        for (const char* e : b.editsConta)
            if (e != nullptr)
                HabilitaEdicao(ControleBanco(e), true);
        if (b.botaoBanco != nullptr)
            ControleBanco(b.botaoBanco).SetEnabled(true);
    };
    // 3.
    if (Na(b.gConta, codigo)) {
        TabSheet& pagina = mostra(b.conta);
        if (banco == 41) {
            camara.SetEnabled(true);
            for (const char* c :
                 {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
                ControleBanco(c).SetEnabled(false);
            HabilitaEdicao(edt_Banrisul_chave_pix, false);
            contaEditavel();
            bancoConta();
            if (Na("03, 05, 41, 43, 45", codigo))
                camara.SetEnabled(false);
            if (Na("01, 03, 05, 41, 43", codigo) && editando) {
                if (Na("03, 05", codigo))
                    q.FieldByName("CODIGO_COMPENSACAO").SetAsString("700");
                else if (Na("41, 43", codigo))
                    q.FieldByName("CODIGO_COMPENSACAO").SetAsString("018");
            }
            if (Na("45", codigo)) {
                for (const char* c : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix",
                                      "ckb_Banrisul_tipo_conta_pix"})
                    ControleBanco(c).SetEnabled(true);
                HabilitaEdicao(edt_Banrisul_chave_pix, true);
                camara.SetEnabled(false);
                if (editando)
                    q.FieldByName("CODIGO_COMPENSACAO").SetAsString("009");
            }
            ckb_Banrisul_tipo_chave_pixClick(&ckb_Banrisul_tipo_chave_pix);
        } else if (banco == 422) {
            const bool cheque = codigo == "CHQ";
            Controle<Panel>("pnlSafraCamaraCompensacao").SetVisible(!cheque);
            camara.SetVisible(!cheque);
            if (cheque) {
                pagina.SetCaption("Cheque Administrativo");
            } else {
                pagina.SetCaption("DOC / TED / Crédito em Conta");
                auto& g = Controle<DBRadioGroup>(b.compensacao);
                const int item = codigo == "DOC" ? 0 : codigo == "TED" ? 1 : 2;
                g.SetItemIndex(item);
                if (editando)
                    q.FieldByName("CODIGO_COMPENSACAO").SetAsString(g.Values()[item]);
                camara.SetEnabled(false);
            }
            contaEditavel();
            bancoConta();
            if (editando) {
                q.FieldByName("TIPO_DOCUMENTO").SetAsString("OUT");
                q.FieldByName("INDICATIVO_FORMA_PAGAMENTO").SetAsString("01");
            }
        } else {
            camara.SetEnabled(true);
            bancoConta();
            if (Na(b.fixaCamara, codigo)) {
                camara.SetEnabled(false);
                if (alterando)
                    q.FieldByName("CODIGO_COMPENSACAO").SetAsString(codigo == "03" ? "700" : "018");
            } else if (editando) {
                q.FieldByName("CODIGO_COMPENSACAO").Clear();
            }
        }
    } else if (Na(b.gBoleto, codigo)) {
        TabSheet& pagina = mostra(b.boleto);
        if (banco == 422)
            pagina.SetCaption("Liquidação de cobrança");
        MontaGradeBoleto();
        const PaginaBoletoBanco* p = PaginaBoletoDoBanco();
        if (p != nullptr && !rtl::Trim(Controle<DBEdit>(b.bancoBoleto).Text()).empty())
            SaidaBancoFornecedorBoleto(*p);
        if (banco == 422 && editando) {
            if (Controle<DBRadioGroup>("rgSafraTipoDocumentoTT").ItemIndex() < 0)
                q.FieldByName("TIPO_DOCUMENTO").SetAsString("OUT");
            if (Controle<DBRadioGroup>("rgSafraCodigoOcorrenciaTT").ItemIndex() < 0)
                q.FieldByName("INDICATIVO_FORMA_PAGAMENTO").SetAsString("01");
        }
    } else if (Na(b.gContaTributo, codigo)) {
        mostra(b.contaTributo);
        AjustaEntradaContaTributo(
            Controle<RadioGroup>(b.layoutContaTributo).ItemIndex() == 0 ? "B" : "L");
    } else if (Na(b.gTributo, codigo)) {
        mostra(b.tributo);
        for (const char* c : b.referencia)
            ControleBanco(c).SetVisible(codigo == "16");
        Controle<Panel>(b.favorecido).SetVisible(false);
        const bool dia = Na("16, 18", codigo);
        Controle<Label>(b.exercicio[0])
            .SetCaption(dia ? "Exercício (DDMMAAAA)" : "Exercício (MMAAAA)");
        Controle<DBEdit>(b.exercicio[1]).SetMaxLength(dia ? 8 : 6);
    } else if (Na(b.gPix, codigo)) {
        mostra(b.pix);
        const bool chave = Na("45", codigo);
        ControleBanco("ckb_Sofisa_tipo_chave_pix").SetEnabled(chave);
        ControleBanco("edt_Sofisa_chave_pix").SetEnabled(chave);
        ControleBanco("edt_sofisa_pix_qrcode").SetEnabled(Na("47", codigo));
        if (editando)
            q.FieldByName("FINALIDADE_DOC").SetAsString("01");
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposQuatroBancos(int banco) {
    const QuatroBanco& b = *DadosDoBanco(banco);
    db::Dataset& q = *Linha();
    if (q.State() != db::DatasetState::Insert)
        return;
    const std::string codigo = q.FieldByName("MODALIDADE_PAGAMENTO").AsString();
    const bool safra = banco == 422;
    // 1.
    q.FieldByName("TIPO_PESSOA_FAVORECIDO").SetAsString("F");
    q.FieldByName("TIPO_CONTRIBUINTE").SetAsFloat(2);
    db::Field& bancoForn = q.FieldByName("CODIGO_BANCO_FORNECEDOR");
    if (!bancoForn.IsNull() && NumeroDe(bancoForn.Value()) == 0)
        bancoForn.Clear();
    if (safra) {
        q.FieldByName("INDICATIVO_FORMA_PAGAMENTO").SetAsString("01");
        q.FieldByName("TIPO_DOCUMENTO").SetAsString("OUT");
    }
    auto& camara = ControleBanco(b.compensacao);
    const auto limpaRotulosBoleto = [&] {
        Controle<Label>(b.nomeBanco).SetCaption("");
        Controle<Label>(b.tipoCodBar).SetCaption("");
    };
    const auto fechaGrade = [&] {
        if (Q_Grid != nullptr)
            Q_Grid->Close();
    };
    // 2.
    if (Na(b.pConta, codigo)) {
        if (!safra)
            camara.SetEnabled(true);
        Limpa(q, kColunasBoleto);
        Limpa(q, kColunasTributo);
        q.FieldByName("VALOR_DOCUMENTO").Clear();
        if (!safra)
            q.FieldByName("INDICATIVO_FORMA_PAGAMENTO").Clear();
        Controle<Edit>(b.codBarra).SetText("");
        if (safra)
            q.FieldByName("FINALIDADE_DOC").Clear();
        if (!safra && !V_ModalidadePagamento.empty() && !Na(b.anteriores, V_ModalidadePagamento)) {
            q.FieldByName("ID_TIPO_CODBAR").Clear();
            limpaRotulosBoleto();
        }
        fechaGrade();
        if (!safra) {
            for (auto [coluna, valor] :
                 {std::pair{"FINALIDADE_TED", "5"}, std::pair{"FINALIDADE_DOC", "20"},
                  std::pair{"COMP_TIPO_SERVICO", "01"}}) {
                db::Field& f = q.FieldByName(coluna);
                if (banco != 41 || Vazio(f))
                    f.SetAsString(valor);
            }
            if (Vazio(q.FieldByName("INDICATIVO_FORMA_PAGAMENTO")))
                q.FieldByName("INDICATIVO_FORMA_PAGAMENTO").SetAsString("01");
            if (Na(b.fixaCamaraP, codigo)) {
                camara.SetEnabled(false);
                q.FieldByName("CODIGO_COMPENSACAO").SetAsString(codigo == "03" ? "700" : "018");
            } else {
                q.FieldByName("CODIGO_COMPENSACAO").Clear();
            }
        }
        V_ModalidadePagamento = codigo;
        if (banco == 41 && codigo == "45") {
            q.FieldByName("CODIGO_COMPENSACAO").SetAsString("009");
            if (ckb_Banrisul_tipo_chave_pix.ItemIndex() < 4) {
                Limpa(q, kColunasBanco);
                q.FieldByName("TIPO_CHAVE").Clear();
                q.FieldByName("CHAVE_PIX").Clear();
            }
            q.FieldByName("PIX_QRCODE").Clear();
            Limpa(q, kBlocosDatas);
            const rtl::Variant fornecedor = DoTituloAtual(Detalhe(), "CODIGO_FORNECEDOR");
            for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"}) {
                if (!Vazio(q.FieldByName(c)))
                    continue;
                const rtl::Variant v = RetornaValorCampo("VELTA_MAT.Fornecedor", c,
                                                         "Codigo_Fornecedor", "", fornecedor);
                q.FieldByName(c).SetAsString(v.IsNullOrEmpty() ? "" : v.AsString());
            }
            ckb_Banrisul_tipo_chave_pixClick(&ckb_Banrisul_tipo_chave_pix);
        }
    } else if (Na(b.gBoleto, codigo)) {
        Limpa(q, kColunasCredito);
        Limpa(q, kColunasTributo);
        Limpa(q, kColunasBoleto);
        if (safra) {
            q.FieldByName("INDICATIVO_FORMA_PAGAMENTO").SetAsString("01");
            q.FieldByName("FINALIDADE_DOC").Clear();
            q.FieldByName("ID_TIPO_CODBAR").Clear();
            limpaRotulosBoleto();
        } else {
            q.FieldByName("FINALIDADE_DOC").SetAsString("3");
        }
        V_ModalidadePagamento = codigo;
    } else if (Na(b.pTributo, codigo)) {
        Limpa(q, kColunasCredito);
        Limpa(q, kColunasBoleto);
        q.FieldByName("ID_TIPO_CODBAR").Clear();
        q.FieldByName("VALOR_DOCUMENTO").Clear();
        Controle<Edit>(b.codBarra).SetText("");
        limpaRotulosBoleto();
        fechaGrade();
        if (codigo != "16")
            for (const char* c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                                  "ID_PARAMETRO_PAGAMENTO_INSS", "DESCRICAO_PARAMETRO_PAG_INSS"})
                q.FieldByName(c).Clear();
        q.FieldByName("FINALIDADE_DOC").SetAsString("3");
        V_ModalidadePagamento = codigo;
    } else if (Na(b.gPix, codigo)) {
        Limpa(q, kColunasBanco);
        Limpa(q, kColunasPix);
        Limpa(q, kBlocosDatas);
    }
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoFornecedorCredito(const char* edit) {
    db::Dataset* q = Linha();
    if (q == nullptr || rtl::Trim(Controle<DBEdit>(edit).Text()).empty())
        return true;
    const rtl::Variant nome = RetornaValorCampo("VELTA_FIN.BANCO", "NOME", "CODIGO_BANCO", "",
                                                q->FieldByName("CODIGO_BANCO_FORNECEDOR").Value());
    if (nome.IsNullOrEmpty()) {
        MessageBox("Banco do Fornecedor não Localizado! Por favor, verifique!", ".:: Atenção ::.",
                   MB_OK | MB_ICONWARNING);
        q->FieldByName("BANCO_CREDITO").Clear();
        return false;
    }
    q->FieldByName("BANCO_CREDITO").SetAsString(nome.AsString());
    return true;
}

// The search button and register button of each payee-bank edit.
struct BotoesBanco {
    const char* edit;
    const char* pesquisa;
    const char* cadastro;  // nullptr: none
    bool credito;
};
constexpr BotoesBanco kBotoesBanco[] = {
    {"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor", nullptr, true},
    {"edtSafraBancoFornecedor", "btnSafraBancoFornecedor", nullptr, true},
    {"edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor", nullptr, true},
    {"DBEdit156", "SpeedButton29", nullptr, true},
    {"edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT", "SpeedButton35", false},
    {"edtSafraBancoFornecedorTT", "btnSafraBancoTT", "btnCadastraBancoSafra", false},
    {"edtSofisaBancoFornecedorTT", "btnSofisaBancoTT", "SpeedButton36", false},
    {"DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob", "SpeedButton31", false},
};

void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick(Component*) {
    // A key of the first four kinds pays by key: the payee's bank data is
    // locked; "Dados Bancários", no choice or a disabled group open it.
    const QuatroBanco& b = *DadosDoBanco(41);
    const int item = ckb_Banrisul_tipo_chave_pix.ItemIndex();
    const bool porChave = ckb_Banrisul_tipo_chave_pix.Enabled() && item >= 0 && item < 4;
    for (const char* e : b.editsConta)
        if (e != nullptr)
            HabilitaEdicao(ControleBanco(e), !porChave);
    ControleBanco(b.botaoBanco).SetEnabled(!porChave);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaQuatroBancos() {
    for (const QuatroBanco& b : kBancos) {
        const char* edit = b.bancoConta;
        Controle<DBEdit>(edit).OnExit = [this, edit](Component*) {
            SaidaBancoFornecedorCredito(edit);
        };
    }
    for (const BotoesBanco& b : kBotoesBanco) {
        auto& pesquisa = Controle<SpeedButton>(b.pesquisa);
        pesquisa.OnClick = [this, b](Component*) { PesquisaBancoFornecedor(b.edit, b.credito); };
        Controle<DBEdit>(b.edit).OnKeyDown = [&pesquisa](Component*, Word& Key, ShiftState) {
            if (Key == 114)
                pesquisa.Click();
        };
        if (b.cadastro != nullptr) {
            auto& cadastro = Controle<SpeedButton>(b.cadastro);
            cadastro.SetHint("Cadastrar Bancos");
            cadastro.OnClick = [](Component*) { AbreCadastroBancos(); };
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoFornecedor(const char* edit, bool credito) {
    if (!EscolheBancoFornecedor(edit))
        return;
    if (credito) {
        SaidaBancoFornecedorCredito(edit);
    } else if (const PaginaBoletoBanco* p = PaginaBoletoDoBanco()) {
        SaidaBancoFornecedorBoleto(*p);
    }
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::EscolheBancoFornecedor(const char* edit) {
    auto& campo = Controle<DBEdit>(edit);
    if (campo.CanFocus())
        campo.SetFocus();
    db::Dataset* q = Linha();
    if (q == nullptr || F_PesquisaGlobal == nullptr)
        return false;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().SetText(
        "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM VELTA_FIN.BANCO"
        " WHERE NOME LIKE :WordSearch");
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant v = F_PesquisaGlobal->Open();
    if (v.IsNullOrEmpty())
        return false;
    if (q->State() != db::DatasetState::Edit && q->State() != db::DatasetState::Insert)
        q->Edit();
    q->FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsFloat(NumeroDe(v));
    return true;
}
