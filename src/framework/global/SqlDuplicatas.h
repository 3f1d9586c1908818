#pragma once

// The trade-bill query texts of the screens that print trade bills (the
// invoiced-notes screen and the kit console): bases that a trade-bill
// routine extends with the chosen notes ("and nf.sequencial_nota_saida in
// (...)", "order by nf.nota_saida"). Each row holds data_emissao,
// numero_titulo, data_vencimento, desconto, valor, data_desconto,
// sequencial_nota_saida, nota_saida and the client's razao_social,
// endereco, cep, cgc, inscricao_estadual, descricao (city) and uf.

#include <string>

namespace velta::framework {

// The columns of a bill row's client C.
extern const char* const kSqlClienteDaDuplicata;
// The due date of title T: the first one when its species EC prints it so.
extern const char* const kSqlVencimentoDuplicata;
// The titles T of note NF (through its order, of the note or of none).
extern const char* const kSqlTitulosDaNota;

// The titles of the notes: of species kind "CA" and the note's client, or
// (`qualquerEspecie`) of any species with the title's own client.
std::string SqlDuplicata(bool qualquerEspecie);
// One bill per title of the note: the note number followed by "-1" and the
// note's total.
std::string SqlDuplicataMarchant();
// Notes without titles: one bill per instalment of the order's payment
// condition, the note's total each.
std::string SqlDuplicataSemTitulo();

}  // namespace velta::framework
