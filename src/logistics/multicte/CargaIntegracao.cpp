// The XML of AdicionarCarga's request, member by member in the order the
// request is assembled.

#include "logistics/multicte/CargaIntegracao.h"

#include "logistics/multicte/MultiCteServico.h"
#include "logistics/multicte/XmlMultiCte.h"

namespace velta::logistics::multicte {
namespace {

// Shared by Pessoa and the carrier block, so a change of member order here changes the address of
// the recipient, the sender and the carrier alike.
void Endereco(TXml& x, const TEndereco& e) {
    x.Elemento("Endereco", [&](TXml& x) {
        x.Texto("Bairro", e.bairro).Texto("CEP", e.cep);
        x.Elemento("Cidade", [&](TXml& x) {
            x.Texto("Descricao", e.cidadeDescricao).Texto("IBGE", e.cidadeIbge);
        });
        x.Texto("InscricaoEstadual", e.inscricaoEstadual)
            .Texto("Logradouro", e.logradouro)
            .Texto("Numero", e.numero);
    });
}

// The recipient and the sender go through the same layout and differ in the element name and in
// which optional members the caller filled.
void Pessoa(TXml& x, const char* nome, const TPessoa& p) {
    x.Elemento(nome, [&](TXml& x) {
        // The test asks whether the flag was set, not whether it is true: a flag set to false is
        // still written, and an unset one leaves no element.
        if (p.atualizarEnderecoPessoa)
            x.Logico("AtualizarEnderecoPessoa", *p.atualizarEnderecoPessoa);
        x.Texto("CPFCNPJ", p.cpfCnpj);
        if (p.clienteExterior)
            x.Logico("ClienteExterior", *p.clienteExterior);
        x.Inteiro("CodigoAtividade", p.codigoAtividade);
        Endereco(x, p.endereco);
        // An empty trade name leaves the element out, while the texts around it are handed to the
        // writer even when empty.
        if (!p.nomeFantasia.empty())
            x.Texto("NomeFantasia", p.nomeFantasia);
        x.Texto("NumeroCartaoCIOT", p.numeroCartaoCiot)
            .Texto("RGIE", p.rgIe)
            .Texto("RazaoSocial", p.razaoSocial)
            .Texto("TipoPessoa", p.tipoPessoa == TTipoPessoa::Fisica ? "Fisica" : "Juridica");
    });
}

// Only 1 names a trailer; every other number, out of range ones included, falls to Tracao.
const char* NomeTipoVeiculo(int v) {
    return v == 1 ? "Reboque" : "Tracao";
}

// The number is the position in the table, so 3 gives CavaloMecanico. The upper bound is written
// by hand and must move with the table's length.
const char* NomeTipoRodado(int v) {
    static const char* const nomes[] = {"NaoAplicavel", "Truck",      "Toco",  "CavaloMecanico",
                                        "VAN",          "Utilitario", "Outros"};
    return v >= 0 && v <= 6 ? nomes[v] : "NaoAplicavel";
}

// Order matters, since TipoCarroceria returns positions of this table: "05" becomes 6, which reads
// Sider here. Numbers outside 0 to 7 become NaoAplicavel instead of reading past the array.
const char* NomeTipoCarroceria(int v) {
    static const char* const nomes[] = {"NaoAplicavel",   "Aberta",     "FechadaBau", "Graneleira",
                                        "PortaContainer", "Utilitario", "Sider",      "Todos"};
    return v >= 0 && v <= 7 ? nomes[v] : "NaoAplicavel";
}

// A default TModeloVeicular has type 0 and so reads SemModeloVeicular, as does any number outside
// 0 to 4.
const char* NomeTipoModelo(int v) {
    static const char* const nomes[] = {"SemModeloVeicular", "Todos", "Geral", "Reboque", "Tracao"};
    return v >= 0 && v <= 4 ? nomes[v] : "SemModeloVeicular";
}

// Writes the traction vehicle and each trailer in one layout. Ativo is fixed to true, and an
// ownership type other than 1 goes out as Proprio.
void Veiculo(TXml& x, const char* nome, const TVeiculo& v) {
    x.Elemento(nome, [&](TXml& x) {
        x.Logico("Ativo", true)
            .Inteiro("CapacidadeKG", v.capacidadeKg)
            .Elemento("ModeloVeicular",
                      [&](TXml& x) {
                          x.Texto("CodigoIntegracao", v.modelo.codigoIntegracao)
                              .Texto("Descricao", v.modelo.descricao)
                              .Texto("TipoModeloVeicular",
                                     NomeTipoModelo(v.modelo.tipoModeloVeicular));
                      })
            .Texto("Placa", v.placa)
            .Texto("RNTC", v.rntrc)
            .Texto("Renavam", v.renavam)
            .Texto("TipoCarroceria", NomeTipoCarroceria(v.tipoCarroceria))
            .Texto("TipoPropriedadeVeiculo",
                   v.tipoPropriedadeVeiculo == 1 ? "Terceiros" : "Proprio")
            .Texto("TipoRodado", NomeTipoRodado(v.tipoRodado))
            .Texto("TipoVeiculo", NomeTipoVeiculo(v.tipoVeiculo))
            .Texto("UF", v.uf);
    });
}

}  // namespace

// For "01" to "04" the second digit is the number itself: "03" gives '3' - '0' = 3, Graneleira.
// Unknown or empty codes give 0, NaoAplicavel.
int TipoCarroceria(const std::string& codigo) {
    if (codigo == "01" || codigo == "02" || codigo == "03" || codigo == "04")
        return codigo[1] - '0';
    return codigo == "05" ? 6 : 0;
}

int TipoRodado(const std::string& codigo) {
    // The size is tested first so that both characters exist when they are read. "04" gives 4
    // (VAN), while "4", "07" and an empty code give 0.
    if (codigo.size() == 2 && codigo[0] == '0' && codigo[1] >= '1' && codigo[1] <= '6')
        return codigo[1] - '0';
    return 0;
}

// Works on a copy, so the load keeps the traction vehicle's own model. Plate, capacity and the
// rest stay those of the traction vehicle; without one, a default vehicle is the starting point.
TVeiculo VeiculoEnviado(const TCargaIntegracao& c) {
    TVeiculo v = c.tracao.value_or(TVeiculo{});
    // The guard is needed because back() on an empty vector is undefined; without trailers the
    // traction vehicle's model stands.
    if (!c.reboques.empty())
        v.modelo = c.reboques.back().modelo;
    return v;
}

std::string XmlCargaIntegracao(const TCargaIntegracao& c) {
    TXml x;
    x.Elemento("cargaIntegracao", [&](TXml& x) {
        Pessoa(x, "Destinatario", c.destinatario);
        x.Elemento("Filial", [&](TXml& x) { x.Texto("CodigoIntegracao", c.filial); });
        // A load without a driver gets no Motoristas element at all. The inner Motorista is passed
        // the namespace of the load contract, unlike its parent.
        if (c.motorista)
            x.Elemento("Motoristas", [&](TXml& x) {
                x.Elemento(
                    "Motorista", [&](TXml& x) { x.Texto("CPF", *c.motorista); }, kNamespaceCarga);
            });
        // Payment type and payer are constants of the request and do not come from the load.
        x.Texto("NumeroCarga", c.numeroCarga)
            .Texto("NumeroPedidoEmbarcador", c.numeroPedidoEmbarcador)
            .Decimal("PesoBruto", c.pesoBruto)
            .Decimal("PesoLiquido", c.pesoLiquido)
            .Texto("TipoPagamento", "Pago")
            .Texto("TipoTomador", "Remetente");
        Pessoa(x, "Remetente", c.remetente);
        x.Inteiro("OrdemEntrega", c.ordemEntrega).Decimal("Distancia", c.distancia);
        // Each product is passed the order namespace, while the list around it is not. The element
        // is requested even when there are no products.
        x.Elemento("Produtos", [&](TXml& x) {
            for (const TProduto& p : c.produtos)
                x.Elemento(
                    "Produto",
                    [&](TXml& x) {
                        // Height, width and cubic metres are passed as value-initialized
                        // arguments, since TProduto has no fields for them.
                        x.Texto("CodigoProduto", p.codigoProduto)
                            .Texto("DescricaoProduto", p.descricaoProduto)
                            .Texto("CodigoGrupoProduto", p.codigoGrupoProduto)
                            .Texto("DescricaoGrupoProduto", p.descricaoGrupoProduto)
                            .Decimal("Altura", {})
                            .Decimal("Largura", {})
                            .Decimal("MetroCubito", {})
                            .Decimal("PesoLiquidoUnitario", p.pesoLiquidoUnitario)
                            .Decimal("PesoUnitario", p.pesoUnitario)
                            .Decimal("Quantidade", p.quantidade)
                            .Texto("UnidadeMedida", p.unidadeMedida)
                            .Decimal("ValorUnitario", p.valorUnitario)
                            .Vazio("ProdutoLotes");
                    },
                    kNamespacePedido);
        });
        x.Elemento("TipoOperacao", [&](TXml& x) {
            x.Texto("CodigoIntegracao", c.tipoOperacaoCodigo)
                .Texto("Descricao", c.tipoOperacaoDescricao);
        });
        x.Elemento("TipoCargaEmbarcador", [&](TXml& x) {
            x.Texto("CodigoIntegracao", c.tipoCargaCodigo).Texto("Descricao", c.tipoCargaDescricao);
        });
        // The carrier is not written through Pessoa because its members differ: it has an RNTRC
        // and a payment release flag, and no person type or activity code.
        x.Elemento("TransportadoraEmitente", [&](TXml& x) {
            const TEmpresa& t = c.transportadora;
            x.Texto("CNPJ", t.cnpj);
            Endereco(x, t.endereco);
            x.Logico("LiberacaoParaPagamentoAutomatico", t.liberacaoParaPagamentoAutomatico)
                .Texto("NomeFantasia", t.nomeFantasia)
                .Texto("RNTRC", t.rntrc)
                .Texto("RazaoSocial", t.razaoSocial);
        });
        // With a traction vehicle of model A and trailers of models B and C, Reboques lists both
        // trailers with their own models, Veiculo carries the traction plate with model C, and
        // ModeloVeicular carries the code of C.
        if (c.tracao) {
            // Computed once, so that Veiculo and ModeloVeicular below cannot name different
            // models.
            const TVeiculo enviado = VeiculoEnviado(c);
            x.Elemento("Reboques", [&](TXml& x) {
                for (const TVeiculo& r : c.reboques)
                    Veiculo(x, "Veiculo", r);
            });
            Veiculo(x, "Veiculo", enviado);
            x.Elemento("ModeloVeicular", [&](TXml& x) {
                x.Texto("CodigoIntegracao", enviado.modelo.codigoIntegracao);
            });
        }
        x.Logico("FecharCargaAutomaticamente", c.fecharCargaAutomaticamente);
    });
    return x.Str();
}

}  // namespace velta::logistics::multicte
