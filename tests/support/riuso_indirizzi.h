#pragma once

// An allocator that a test can steer: the memory of an object just freed goes to the next object
// of the same size, as any allocator may decide at any moment. Code that tells a new object from
// an old one by its address is then caught every time instead of once in a while.
//
// Link riuso_indirizzi.cpp into the test executable: it replaces the global operator new and
// delete of the whole program. Until a test asks, they only pass to malloc and free.
namespace orvek::test {

// The block holding `indirizzo` is kept aside when it is freed.
void trattieniAllaLiberazione(const void* indirizzo);
// From now on, the block kept aside goes to the next allocation of its same size made on this
// thread.
void consegnaAllaProssima();
// Whether the block kept aside has been handed over since consegnaAllaProssima().
bool consegnato();
// Forgets the above and frees what was kept aside.
void azzeraRiuso();

} // namespace orvek::test
