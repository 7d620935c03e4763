# SPDX-License-Identifier: MIT
"""quorbel where the data outgrows one process: a Dask bag and DataFrame mapped by worker processes of
a local cluster on the loopback, against the same calls in this process."""
import importlib.util
import os
import unittest

import quorbel


@unittest.skipUnless(importlib.util.find_spec("distributed"), "Dask's distributed (python3-distributed) is not installed")
class OnALocalCluster(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        import distributed
        cls.cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                               host="127.0.0.1", dashboard_address=None)
        cls.client = distributed.Client(cls.cluster)
        # What every test here stands on: the work is done by two other processes.
        pids = set(cls.client.run(os.getpid).values())
        if len(pids) != 2 or os.getpid() in pids:
            cls.tearDownClass()
            raise AssertionError(f"the cluster's workers are not two other processes: {pids}")

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()

    def test_a_bag_of_values_written_and_read_back(self):
        import dask.bag
        values = range(1, 4000)
        numerals = dask.bag.from_sequence(values, npartitions=8).map(quorbel.to_roman, lower=True)
        self.assertEqual(numerals.compute(), [quorbel.to_roman(n, lower=True) for n in values])
        self.assertEqual(numerals.map(quorbel.from_roman).sum().compute(), sum(values))

    def test_a_dataframe_column_mapped(self):
        import dask.dataframe
        import pandas
        frame = pandas.DataFrame({"value": range(1, 4000)})
        frame["numeral"] = frame["value"].map(quorbel.to_roman)
        distributed_frame = dask.dataframe.from_pandas(frame[["value"]], npartitions=4)
        distributed_frame["numeral"] = distributed_frame["value"].map(quorbel.to_roman, meta=("numeral", "object"))
        distributed_frame["back"] = distributed_frame["numeral"].map(quorbel.from_roman, meta=("back", "int64"))
        result = distributed_frame.compute()
        self.assertEqual(list(result["numeral"]), list(frame["numeral"]))
        self.assertEqual(list(result["back"]), list(frame["value"]))

    def test_a_dataframe_column_read_through_the_accessor(self):
        import dask.dataframe
        import pandas

        def to_numeric(numerals):
            import quorbel.pandas  # noqa: F401  (registers Series.roman in the worker)
            return numerals.roman.to_numeric(errors="coerce")

        frame = pandas.DataFrame({"numeral": [quorbel.to_roman(n) for n in range(1, 4000)] + ["IIII", None]})
        distributed_frame = dask.dataframe.from_pandas(frame, npartitions=4)
        values = distributed_frame["numeral"].map_partitions(to_numeric, meta=("numeral", "Int64")).compute()
        self.assertEqual(str(values.dtype), "Int64")
        self.assertEqual(values.iloc[:3999].tolist(), list(range(1, 4000)))
        self.assertTrue(values.iloc[3999:].isna().all())


if __name__ == "__main__":
    unittest.main()
