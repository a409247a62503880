program Primes;
{ Lists the prime numbers below a limit with the sieve of Eratosthenes. }
const
  Limit = 100;
var
  Composite: array[2..Limit] of Boolean;
  I, J: Integer;
begin
  for I := 2 to Limit do
    Composite[I] := False;
  for I := 2 to Limit do
    if not Composite[I] then
    begin
      Write(I, ' ');
      J := I * I;
      while J <= Limit do
      begin
        Composite[J] := True;
        J := J + I;
      end;
    end;
  WriteLn;
end.
